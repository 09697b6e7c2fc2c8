"""Options chosen in the menus outlive the program: pelmo.ini beside it, written on closing."""

import shutil
import signal
import tempfile
import unittest
from pathlib import Path

from fixtures import DEFAULT_SETTINGS, HTML_FILE_LETTERS, WIDE_FILE_LETTERS, settings_file
from harness import BOARD, Pelmo, PelmoTestCase, Processes, Xvfb, framed, stop


class Settings(PelmoTestCase):
    def test_options_chosen_in_the_menus_survive_a_restart(self):
        app = self.launch()
        for caption in ("TEXT", "HTML", "最後に動かした駒を星にする", "テンプレートを挿入", "取った駒", "色", "数字", "駒入れ"):
            self.assertEqual(app.do(f"menu {caption}").titles, [], caption)
        app.wait_for_width(BOARD + 49)
        self.assertEqual(app.terminate(), 0)
        # HTML took over from TEXT; every other option flipped.
        chosen = settings_file(html=True, star=True, legend=True, numbers=False, captured=True, box=True, colours=False)
        self.assertEqual(app.settings(), chosen)

        app.start()
        self.assertEqual(app.size()[0], BOARD + 49)
        shot = app.screenshot()
        self.assertEqual((app.square_colour("a1", shot), app.square_colour("b1", shot)), ((192, 192, 192), (128, 128, 128)))
        self.assertEqual(app.count_colour("e3", (0, 255, 255), shot), 0)
        lines = app.copy().split("\r\n")
        self.assertEqual(lines[:2], ["黒▼　取った駒：", HTML_FILE_LETTERS])
        self.assertEqual(lines[3], "│▼塔│▼騎│▼聖│▼女│▼王│▼聖│▼騎│▼塔│ 8　最終手には")

        # Unchecking them all again is kept as well, and the window narrows back.
        for caption in ("HTML", "最後に動かした駒を星にする", "テンプレートを挿入", "取った駒", "色", "数字", "駒入れ"):
            app.do(f"menu {caption}")
        app.wait_for_width(BOARD)
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), settings_file(numbers=True, colours=True))

    def test_fullwidth_letters_are_kept_in_pelmo_conf_and_pelmo_ini_stays_as_it_was(self):
        app = self.launch(settings_file(text=True))
        self.assertEqual(app.do("menu 全角").titles, [])
        lines = app.copy().split("\r\n")
        self.assertEqual(lines[:2], [WIDE_FILE_LETTERS, "┌──┬──┬──┬──┬──┬──┬──┬──┐"])
        self.assertIn("text/html", app.clipboard_targets())
        html = app.xvfb.run("xclip", "-selection", "clipboard", "-o", "-target", "text/html").decode("utf-8")
        self.assertTrue(html.startswith('<pre lang="ja" style="font-family: '), html[:80])
        self.assertIn(WIDE_FILE_LETTERS + "\r\n┌──┬", html)
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), settings_file(), "TEXT unchecked, and nothing else in pelmo.ini")
        self.assertEqual((app.dir / "pelmo.conf").read_bytes(), b"[General]\nsideToMove=false\nfullwidthCoordinates=true\nflipped=false\ndangerMarks=false\nzoom=100\n")

        app.start()
        self.assertEqual(app.copy().split("\r\n")[0], WIDE_FILE_LETTERS)
        self.assertEqual(app.do("menu HTML").titles, [])
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), settings_file(html=True))
        self.assertEqual((app.dir / "pelmo.conf").read_bytes(), b"[General]\nsideToMove=false\nfullwidthCoordinates=false\nflipped=false\ndangerMarks=false\nzoom=100\n")

    def test_every_closing_signal_saves_the_options(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(sig.name):
                app = self.launch(DEFAULT_SETTINGS)
                app.do("menu 取った駒")
                self.assertEqual(app.terminate(sig), 0)
                self.assertEqual(app.settings(), settings_file(captured=True))

    def test_hand_edited_file_written_back_in_full(self):
        # Both coordinate items checked, as only a file can; reserved lines full of junk.
        edited = b'"0.9"\r\n#TRUE#,#TRUE#,0,1\r\n1,"",#TRUE#,#TRUE#\r\n"x","y"\r\nanything\r\n'
        app = self.launch(edited)
        self.assertEqual(app.size()[0], BOARD + 49)
        self.assertEqual(app.do("menu TEXT").titles, [], "a click unchecks just that one")
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), settings_file(html=True, legend=True, numbers=True, box=True, colours=True))

    def private_program(self, xvfb: Xvfb | None = None) -> Pelmo:
        """A program not yet started, in a directory of its own, on its own X server if given."""
        processes = Processes()
        self.addCleanup(processes.close)
        directory = Path(tempfile.mkdtemp(prefix="pelmo-e2e-"))
        self.addCleanup(shutil.rmtree, directory, True)
        return Pelmo(xvfb or self.session.xvfb, processes, directory, DEFAULT_SETTINGS)

    def test_options_outlive_an_end_that_never_closes_the_window(self):
        with self.subTest("killed"):
            app = self.launch(DEFAULT_SETTINGS)
            app.do("menu 取った駒")
            app.proc.kill()
            self.assertEqual(app.proc.wait(10), -signal.SIGKILL)
            self.assertEqual(app.settings(), settings_file(captured=True))
        with self.subTest("the X server gone"):
            processes = Processes()
            self.addCleanup(processes.close)
            xvfb = Xvfb(processes)
            self.addCleanup(xvfb.log.close)
            app = self.private_program(xvfb)
            app.start()
            app.do("menu 取った駒")
            stop(xvfb.proc)
            self.assertEqual(app.proc.wait(10), 1, app.log())
            self.assertEqual(app.settings(), settings_file(captured=True))

    def test_window_destroyed_by_another_program_closes_the_normal_way(self):
        app = self.launch(DEFAULT_SETTINGS)
        app.do("menu 取った駒")
        # Closing writes the options once more, whatever became of the file.
        app.settings_path.unlink()
        app.xdotool("windowclose", app.window)
        self.assertEqual(app.proc.wait(10), 0, app.log())
        self.assertEqual(app.settings(), settings_file(captured=True))

    def test_options_that_cannot_be_saved_are_said_once(self):
        app = self.private_program()
        app.settings_path.unlink()
        app.settings_path.mkdir()
        app.start()
        self.assertEqual(app.do("menu 取った駒", framed("設定を保存できません")).titles, [framed("設定を保存できません")])
        self.assertEqual(app.do("menu 色").titles, [], "said once")
        self.assertEqual(app.terminate(), 0)
        said = [line for line in app.log().splitlines() if line.startswith("pelmo:")]
        self.assertEqual(said, [f"pelmo: cannot save the settings: {app.settings_path}: not a regular file, left as it is"])
        self.assertTrue(app.settings_path.is_dir())


if __name__ == "__main__":
    unittest.main()
