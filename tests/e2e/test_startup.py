"""Starting the program with and without a settings file, as a user finds it."""

import shutil
import tempfile
import unittest
from pathlib import Path

from fixtures import DEFAULT_SETTINGS, TEXT_FILE_LETTERS, settings_file
from harness import BINARY, BOARD, PLAIN_TITLE, PelmoTestCase, framed

CYAN, MAGENTA = (0, 255, 255), (255, 0, 255)
LIGHT, DARK = (192, 192, 192), (128, 128, 128)


class StartUp(PelmoTestCase):
    def test_first_start_shows_the_board_in_colour_with_counts_and_saves_the_defaults(self):
        app = self.launch()
        self.assertEqual(app.title, PLAIN_TITLE)
        self.assertEqual(app.window_name(), PLAIN_TITLE, "the older name property agrees")
        self.assertGreater(app.menu_height, 10)
        self.assertEqual(app.size(), (BOARD, app.menu_height + BOARD), "the piece box is hidden")
        self.assertEqual(app.size_limits(), (app.size(), app.size()), "the user cannot resize it")
        shot = app.screenshot()
        app.save_screenshot(BINARY.parent / "pelmo-window.png")

        # 色: three white pieces reach e3, three black ones e6, nobody e4.
        self.assertEqual(app.square_colour("e3", shot), (64, 0, 160))
        self.assertEqual(app.square_colour("e6", shot), (160, 0, 64))
        self.assertEqual(app.square_colour("e4", shot), (64, 0, 64))
        # 数字: the side that leads is counted in its colour.
        self.assertGreater(app.count_colour("e3", CYAN, shot), 0)
        self.assertGreater(app.count_colour("e6", MAGENTA, shot), 0)
        self.assertEqual(app.count_colour("e4", CYAN, shot) + app.count_colour("e4", MAGENTA, shot), 0)

        self.assertFalse(app.settings_path.exists(), "nothing is written before closing")
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), DEFAULT_SETTINGS)

    def test_settings_file_checks_the_options_it_names(self):
        settings = settings_file(text=True, numbers=False, box=True, colours=False)
        app = self.launch(settings)
        self.assertEqual(app.title, PLAIN_TITLE)
        self.assertEqual(app.size(), (BOARD + 49, app.menu_height + BOARD), "駒入れ widens the window by the box")
        shot = app.screenshot()
        for square in ("a1", "c1", "h8", "d4", "e3"):
            self.assertEqual(app.square_colour(square, shot), LIGHT, f"色 off: {square} is light")
        for square in ("b1", "h1", "a8", "e4", "e6"):
            self.assertEqual(app.square_colour(square, shot), DARK, f"色 off: {square} is dark")
        self.assertEqual(app.count_colour("e3", CYAN, shot) + app.count_colour("e6", MAGENTA, shot), 0, "数字 off")
        self.assertEqual(app.copy().split("\r\n")[0], TEXT_FILE_LETTERS, "TEXT on")
        # The box is in view and takes the pieces the user drops on it.
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた"), ("box below", "(駒箱)△兵をおいた"),
                              ("box 0", "(駒箱)△兵をとりあげた"), ("left e3", "(e3)△兵をおいた")])
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), settings)

    def test_a_file_on_the_command_line_is_the_position_it_starts_with(self):
        directory = Path(tempfile.mkdtemp(prefix="pelmo-e2e-file-"))
        self.addCleanup(shutil.rmtree, directory, ignore_errors=True)
        game = directory / "game.pgn"
        game.write_text('[Event "Club"]\n\n1. e4 c5 2. Nf3 d6 {and now?} 3. d4 *\n', encoding="utf-8")
        app = self.launch(files=(str(game),))
        self.assertEqual(app.title, framed("ファイルから転送完了"))
        ranks = app.copy().split("\r\n")
        self.assertEqual(ranks[5], "│＿＿│＿＿│＿＿│▼兵│＿＿│＿＿│＿＿│＿＿│", "6. d6")
        self.assertEqual(ranks[9], "│＿＿│＿＿│＿＿│△兵│△兵│＿＿│＿＿│＿＿│", "4. d4 and e4")
        self.assertEqual(app.terminate(), 0)

    def test_empty_settings_file_leaves_every_option_unchecked(self):
        app = self.launch(b"")
        self.assertEqual(app.size()[0], BOARD)
        shot = app.screenshot()
        self.assertEqual(app.square_colour("e3", shot), LIGHT)
        self.assertEqual(app.count_colour("e3", CYAN, shot), 0)
        self.assertEqual(app.copy().split("\r\n")[0], "┌──┬──┬──┬──┬──┬──┬──┬──┐")
        self.assertEqual(app.title, framed("クリップボードに転送完了"))
        self.assertEqual(app.terminate(), 0)
        self.assertEqual(app.settings(), settings_file(numbers=False, colours=False))


if __name__ == "__main__":
    unittest.main()
