"""The program as installed for all users, started the way the desktop starts it: from an
installation it cannot write to, under the launcher entry and icon installed beside it."""

import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from fixtures import settings_file
from harness import BINARY, PLAIN_TITLE, PelmoTestCase


def entry_value(path: Path, key: str) -> str:
    """The value of `key` in a launcher entry, whose only group is [Desktop Entry]."""
    return re.search(rf"^{re.escape(key)}=(.*)$", path.read_text(encoding="utf-8"), re.MULTILINE)[1]


def png_rgb(path: Path) -> bytes:
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], stdout=subprocess.PIPE, check=True).stdout


class Installed(PelmoTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = Path(tempfile.mkdtemp(prefix="pelmo-prefix-"))
        cls.addClassCleanup(shutil.rmtree, cls.prefix, ignore_errors=True)
        cls.prefix.chmod(0o755)
        subprocess.run(["cmake", "--install", BINARY.parent, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        # For anyone but root, as for the user `nobody` that the harness runs it as under root.
        bin_dir = cls.prefix / "bin"
        bin_dir.chmod(0o555)
        cls.addClassCleanup(bin_dir.chmod, 0o755)
        [cls.entry_path] = (cls.prefix / "share" / "applications").glob("*.desktop")

    def test_starts_without_a_word_and_keeps_its_settings_in_the_users_directory(self):
        app = self.launch(installed=self.prefix / "bin" / "pelmo")
        self.assertEqual(app.title, PLAIN_TITLE)
        app.do("menu 取った駒")
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.log(), "", "nothing on standard output or standard error")
        self.assertEqual(app.settings_path, app.dir / "config" / "pelmo" / "pelmo.ini")
        self.assertEqual(app.settings(), settings_file(captured=True))
        self.assertEqual(sorted(p.name for p in (self.prefix / "bin").iterdir()), ["pelmo"])

        # The next start reads them back from there: the option stays checked.
        app.start()
        self.assertEqual(app.copy().split("\r\n")[0], "黒▼　取った駒：")
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.log(), "")
        self.assertEqual(app.settings(), settings_file(captured=True))

    def test_window_answers_to_its_launcher_entry_and_shows_the_installed_icon(self):
        app = self.launch(installed=self.prefix / "bin" / "pelmo")
        instance, window_class = app.window_class()
        self.assertEqual(window_class, entry_value(self.entry_path, "StartupWMClass"))
        self.assertEqual(instance, "pelmo")

        icons = app.window_icons()
        name = entry_value(self.entry_path, "Icon")
        installed = {int(d.name.split("x")[0]): d / "apps" / f"{name}.png"
                     for d in (self.prefix / "share" / "icons" / "hicolor").glob("*x*")}
        self.assertEqual(sorted(icons), sorted(installed))
        for size, path in installed.items():
            with self.subTest(size=size):
                rgb, alphas = icons[size]
                self.assertEqual(alphas, {255})
                self.assertTrue(rgb == png_rgb(path), f"the {size}-pixel picture differs from {path}")
        self.assertEqual(app.terminate(), 0)


if __name__ == "__main__":
    unittest.main()
