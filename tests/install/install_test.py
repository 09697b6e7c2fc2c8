"""What `cmake --install` and `make package` put on a machine: every file in its place, each
passing the desktop's own validator, and a program that runs from there.

Usage: install_test.py BUILD_DIR [unittest arguments], such as Install or Package.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.dont_write_bytecode = True

BUILD = Path(sys.argv[1]).resolve() if __name__ == "__main__" else Path("build").resolve()
SOURCE = Path(__file__).resolve().parents[2]

APP_ID = "io.github.pelmo.pelmo"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# Every file installed, relative to the prefix.
TREE = sorted(
    ["bin/pelmo", f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
     "share/man/man1/pelmo.1", f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
    + [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES])
# Validators and man read UTF-8 only under a UTF-8 locale, as on every desktop.
ENV = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")


def run(*argv, **kwargs) -> subprocess.CompletedProcess:
    kwargs = {"env": ENV, "text": True, **kwargs}
    return subprocess.run([str(a) for a in argv], stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


def files_under(root: Path) -> list[str]:
    return sorted(str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir())


def desktop_entry(path: Path) -> dict[str, str]:
    """The keys of a launcher entry's [Desktop Entry] group."""
    lines = path.read_text(encoding="utf-8").splitlines()
    start = lines.index("[Desktop Entry]") + 1
    return dict(line.split("=", 1) for line in lines[start:] if "=" in line and not line.startswith("#"))


def exec_argv(value: str) -> list[str]:
    """An Exec value as the desktop splits it: the string's own escapes first, then arguments
    apart at spaces, an argument in double quotes taking each character after a backslash
    as it is."""
    text = value.replace("\\\\", "\\")
    return [plain or re.sub(r"\\(.)", r"\1", quoted)
            for quoted, plain in re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', text)]


def png_size(path: Path) -> tuple[int, int]:
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", f"{path} is no PNG"
    return struct.unpack(">II", header[16:24])


def rgb(path: Path, size: int) -> bytes:
    """A picture's pixels, rendered at `size` pixels a side when it is an SVG."""
    if path.suffix == ".svg":
        png = run("rsvg-convert", "-w", size, "-h", size, path, check=True, text=False).stdout
        return run("convert", "png:-", "-depth", "8", "rgb:-", input=png, check=True, text=False).stdout
    return run("convert", path, "-depth", "8", "rgb:-", check=True, text=False).stdout


def program_version() -> str:
    return run(BUILD / "pelmo", "--version", check=True).stdout.split()[-1]


class Installed(unittest.TestCase):
    """Checks shared by an installation and an unpacked package."""

    def check_runs(self, program: Path):
        out = run(program, "--version")
        self.assertEqual((out.returncode, out.stdout, out.stderr), (0, f"pelmo {program_version()}\n", ""))

    def check_launcher_entry(self, prefix: Path, program: Path):
        path = prefix / "share" / "applications" / f"{APP_ID}.desktop"
        out = run("desktop-file-validate", path)
        self.assertEqual((out.returncode, out.stdout + out.stderr), (0, ""))
        entry = desktop_entry(path)
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual((entry["Name"], entry["Name[ja]"]), ("Pelmo", "ペルモ"))
        self.assertTrue(entry["Comment"] and entry["Comment[ja]"])
        self.assertEqual(entry["Categories"], "Game;BoardGame;")
        self.assertEqual(entry["Icon"], APP_ID)
        # The window's class, which the end-to-end test compares with the running program.
        self.assertEqual(entry["StartupWMClass"], "pelmo")
        self.assertEqual(exec_argv(entry["Exec"]), [str(program)])

    def check_metainfo(self, prefix: Path):
        path = prefix / "share" / "metainfo" / f"{APP_ID}.metainfo.xml"
        out = run("appstreamcli", "validate", "--no-net", "--pedantic", "--strict", path)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertNotRegex(out.stdout + out.stderr, r"(?m)^\s*[EWIP]: ", "no issue of any severity")
        component = ElementTree.parse(path).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual(component.findtext("metadata_license"), "CC0-1.0")
        self.assertTrue(component.findtext("project_license"))
        self.assertTrue(component.findtext("description/p").strip())
        self.assertTrue(component.findtext("screenshots/screenshot/image").endswith("/docs/pelmo.png"))
        [release] = component.findall("releases/release")
        self.assertEqual(release.get("version"), program_version())
        self.assertRegex(release.get("date"), r"^\d{4}-\d{2}-\d{2}$")

    def check_manual(self, prefix: Path):
        page = prefix / "share" / "man" / "man1" / "pelmo.1"
        for argv in (["man", "--warnings", "-l", page], ["groff", "-k", "-ww", "-man", "-Tutf8", "-z", page]):
            with self.subTest(argv[0]):
                out = run(*argv)
                self.assertEqual((out.returncode, out.stderr), (0, ""))
        text = run("man", "-l", page, env=dict(ENV, MANWIDTH="80")).stdout
        for section in ("NAME", "SYNOPSIS", "OPTIONS", "MOUSE AND KEYBOARD", "CLIPBOARD", "FILES", "EXIT STATUS"):
            self.assertRegex(text, rf"(?m)^{section}$")
        for named in ("--help", "--version", "-platform", "-display", "-style", "Ctrl+C", "Ctrl+V", "pelmo.ini",
                      "~/.config/pelmo/pelmo.ini", f"Pelmo {program_version()}"):
            self.assertIn(named, text)

    def check_icons(self, prefix: Path):
        hicolor = prefix / "share" / "icons" / "hicolor"
        for size in ICON_SIZES:
            path = hicolor / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
            self.assertEqual(png_size(path), (size, size))
            self.assertEqual(path.read_bytes(), (SOURCE / "resources" / "icon" / f"{size}.png").read_bytes())
        # The SVG shows the picture of the largest size: a renderer of its own draws it to within
        # the smoothing of edges.
        svg = rgb(hicolor / "scalable" / "apps" / f"{APP_ID}.svg", 256)
        png = rgb(hicolor / "256x256" / "apps" / f"{APP_ID}.png", 256)
        self.assertEqual(len(svg), len(png))
        far = sum(1 for a, b in zip(svg, png) if abs(a - b) > 64)
        self.assertLess(far / len(png), 0.01, "channels that differ by more than a quarter")
        self.assertLess(sum(abs(a - b) for a, b in zip(svg, png)) / len(png), 2.0, "mean difference per channel")


class Install(Installed):
    """`cmake --install` into a prefix with a space in it, as a home directory may have."""

    def setUp(self):
        self.prefix = Path(tempfile.mkdtemp(prefix="pelmo-install-")) / "my programs"
        self.addCleanup(shutil.rmtree, self.prefix.parent)
        out = run("cmake", "--install", BUILD, "--prefix", self.prefix)
        self.assertEqual(out.returncode, 0, out.stderr)

    def test_puts_every_file_in_its_place_and_each_passes_its_validator(self):
        self.assertEqual(files_under(self.prefix), TREE)
        program = self.prefix / "bin" / "pelmo"
        self.assertTrue(os.access(program, os.X_OK))
        self.check_runs(program)
        self.check_launcher_entry(self.prefix, program)
        self.check_metainfo(self.prefix)
        self.check_manual(self.prefix)
        self.check_icons(self.prefix)


class Package(Installed):
    """The Debian package that `make package` builds, made here in a directory of its own."""

    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix="pelmo-package-"))
        cls.addClassCleanup(shutil.rmtree, cls.work)
        out = run("cpack", "--config", BUILD / "CPackConfig.cmake", "-B", cls.work)
        assert out.returncode == 0, out.stdout + out.stderr
        [cls.deb] = cls.work.glob("*.deb")

    def test_names_its_dependencies(self):
        fields = run("dpkg-deb", "-f", self.deb, check=True).stdout
        self.assertRegex(fields, r"(?m)^Package: pelmo$")
        self.assertRegex(fields, rf"(?m)^Version: {re.escape(program_version())}$")
        arch = run("dpkg", "--print-architecture", check=True).stdout.strip()
        self.assertRegex(fields, rf"(?m)^Architecture: {arch}$")
        self.assertEqual(self.deb.name, f"pelmo_{program_version()}_{arch}.deb")
        depends = {d.strip().split(" ")[0]: d.strip() for d in re.search(r"(?m)^Depends: (.*)$", fields)[1].split(",")}
        # Qt's libraries come from dpkg-shlibdeps, with the version the program was built against.
        for library in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libc6", "libstdc++6"):
            self.assertRegex(depends.get(library, ""), rf"^{re.escape(library)} \(>= [^)]+\)$")
        for font in ("fonts-dejavu-core", "fonts-ipafont-gothic"):
            self.assertIn(font, depends)
        # Qt's own dialogs in the interface's language; its Wayland plugin where it can be had.
        self.assertIn("qt6-translations-l10n", depends)
        self.assertRegex(fields, r"(?m)^Recommends: (.*, )?qt6-wayland(,|$)")
        self.assertIn("Description: editor for chess diagrams in text", run("dpkg-deb", "-I", self.deb).stdout)

    def test_holds_every_installed_file_under_usr(self):
        listing = run("dpkg-deb", "-c", self.deb, check=True).stdout
        files = sorted(line.split()[-1].removeprefix("./") for line in listing.splitlines() if line[0] != "d")
        self.assertEqual(files, [f"usr/{path}" for path in TREE])

    def test_unpacked_runs_and_its_files_pass_their_validators(self):
        root = self.work / "root"
        run("dpkg-deb", "-x", self.deb, root, check=True)
        usr = root / "usr"
        self.check_runs(usr / "bin" / "pelmo")
        # The entry names the program where the package puts it.
        self.check_launcher_entry(usr, Path("/usr/bin/pelmo"))
        self.check_metainfo(usr)
        self.check_manual(usr)
        self.check_icons(usr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
