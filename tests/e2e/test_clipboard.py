"""Copying the position to the clipboard and pasting diagrams from it, through xclip."""

import os
import signal
import time
import unittest
from pathlib import Path

from fixtures import HTML_FILE_LETTERS, INITIAL_DIAGRAM, INITIAL_POSITION, TEXT_FILE_LETTERS, board_diagram
from harness import PASTE_FAILED, PASTED, PLAIN_TITLE, SQUARES, PelmoTestCase, diagram_cells, framed, wait_until

# Typed by hand: fullwidth bars, a heading, other markers and kinds, a note after the board.
TYPED_DIAGRAM = (
    "次の一手は？\n"
    "｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜★王｜\n"
    "｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
    "｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
    "｜＿＿｜＿＿｜＿＿｜＿＿｜▲卒｜＿＿｜＿＿｜＿＿｜\n"
    "｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
    "｜＿＿｜＿＿｜▽騎｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
    "｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
    "｜☆城｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
    "白番\n"
)
ROOT = Path(__file__).resolve().parents[2]
TYPED_POSITION = {"h8": "▼王", "e5": "▼兵", "c3": "△騎", "a1": "△塔"}


class Clipboard(PelmoTestCase):
    def test_copy_of_the_initial_position_with_every_option_off(self):
        app = self.launch()
        diagram = app.copy()
        self.assertEqual(diagram, INITIAL_DIAGRAM)
        self.assertEqual(len(diagram), 459)
        self.assertEqual(app.title, framed("クリップボードに転送完了"))

    def test_options_shape_the_copy(self):
        app = self.launch()
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた"), ("left e4", "(e4)△兵をおいた")])
        steps = [
            # (menu item, what the copy's lines then show)
            ("最後に動かした駒を星にする", lambda lines: self.assertEqual(lines[9], "│＿＿│＿＿│＿＿│＿＿│☆兵│＿＿│＿＿│＿＿│")),
            ("HTML", lambda lines: self.assertEqual(lines[:2], [HTML_FILE_LETTERS, "┌──┬──┬──┬──┬──┬──┬──┬──┐"])),
            ("TEXT", lambda lines: self.assertEqual(lines[:2], [TEXT_FILE_LETTERS, "┌──┬──┬──┬──┬──┬──┬──┬──┐"])),
            ("TEXT", lambda lines: self.assertEqual(lines[0], "┌──┬──┬──┬──┬──┬──┬──┬──┐")),
            ("テンプレートを挿入", lambda lines: self.assertEqual(lines[1:3], ["│▼塔│▼騎│▼聖│▼女│▼王│▼聖│▼騎│▼塔│　最終手には",
                                                                    "├──┼──┼──┼──┼──┼──┼──┼──┤　★☆を"])),
        ]
        for caption, check in steps:
            with self.subTest(caption):
                self.assertEqual(app.do(f"menu {caption}").titles, [], "an option only changes its check mark")
                check(app.copy().split("\r\n"))

    def test_typed_diagram_is_read_coloured_and_copied_back_in_the_writers_form(self):
        app = self.launch()
        self.assertEqual(app.paste(TYPED_DIAGRAM).title, framed(PASTED))
        shot = app.screenshot()
        expected = {
            "a2": (64, 0, 128),  # the rook up its file and the knight
            "b1": (64, 0, 128),  # the rook along its rank and the knight
            "a8": (64, 0, 96),
            "e4": (64, 0, 96),  # the knight
            "d4": (96, 0, 64),  # the black pawn, down towards white
            "f4": (96, 0, 64),
            "g7": (96, 0, 64),  # the king
            "e5": (64, 0, 64),
            "a1": (64, 0, 64),
        }
        self.assertEqual({s: app.square_colour(s, shot) for s in expected}, expected)
        self.assertEqual(app.copy(), board_diagram(TYPED_POSITION))

    def test_text_without_cells_fails_and_changes_nothing(self):
        app = self.launch()
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた"), ("left e4", "(e4)△兵をおいた")])
        before, shot = app.copy(), app.screenshot()
        for text in ("", "┌──┬──┐ no cells", "abc\r\n"):
            with self.subTest(text=text):
                self.assertEqual(app.paste(text).title, framed(PASTE_FAILED))
        self.assertEqual(app.screenshot().data, shot.data, "the window looks as it did")
        self.assertEqual(app.copy(), before)

    def test_piece_in_the_hand_stays_there_through_a_paste(self):
        app = self.launch()
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた")])
        self.assertEqual(app.paste(INITIAL_DIAGRAM).title, framed(PASTED))
        self.assertActs(app, [("left e4", "(e4)△兵をおいた")])
        self.assertEqual(diagram_cells(app.copy()), {s: INITIAL_POSITION.get(s, "") for s in SQUARES} | {"e4": "△兵"})

    def test_short_diagram_fills_from_a8_and_keeps_the_rest(self):
        app = self.launch()
        self.assertEqual(app.paste("│▼王│△王│").title, framed(PASTED))
        cells = diagram_cells(app.copy())
        self.assertEqual((cells["a8"], cells["b8"], cells["c8"], cells["a7"]), ("▼王", "△王", "▼聖", "▼兵"))

    def test_fen_in_and_out(self):
        app = self.launch()
        # The benchmark set's position with Black to move, as a link with underscores for spaces.
        fen = next(line for line in (ROOT / "bench" / "positions.fen").read_text().splitlines()
                   if line.startswith("r1bq1rk1/2p1bppp"))
        app.set_clipboard(f"Analysis: https://example.org/analysis/{fen.replace(' ', '_')}")
        self.assertEqual(app.act(lambda: app.keys("ctrl+v"), framed(PASTED)).title, framed(PASTED))
        cells = diagram_cells(app.copy())
        self.assertEqual((cells["c6"], cells["e7"], cells["g1"], cells["e1"], cells["b3"]),
                         ("▼騎", "▼聖", "△王", "△塔", "△聖"))
        self.assertEqual(app.act(lambda: app.keys("ctrl+shift+c"), framed("FENをコピーした")).title,
                         framed("FENをコピーした"))
        self.assertEqual(app.clipboard(), fen.replace("0 9", "0 1"), "no en passant square, the count starts again")
        self.assertEqual(app.do("key ctrl+t", framed("白番にした")).title, framed("白番にした"))

    def test_a_copy_from_blacks_side_pastes_back_to_the_same_position(self):
        app = self.launch()
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた"), ("left e4", "(e4)△兵をおいた"),
                              ("left g8", "(g8)▼騎をとりあげた"), ("left f6", "(f6)▼騎をおいた")])
        self.assertEqual(app.do("menu TEXT").titles, [])
        expected = diagram_cells(app.copy())
        self.assertEqual(app.do("key f").titles, [], "the board turns, nothing else")
        flipped = app.copy()
        lines = flipped.split("\r\n")
        self.assertEqual(lines[0].replace(" ", "").replace("　", ""), "hgfedcba")
        self.assertTrue(lines[2].endswith(" 1"), lines[2])
        self.assertEqual(app.do("key f").titles, [])
        self.assertEqual(app.do("menu 盤面初期配置").title, PLAIN_TITLE)
        self.assertEqual(app.paste(flipped).title, framed(PASTED))
        self.assertEqual(diagram_cells(app.copy()), expected)

    def test_a_copy_from_blacks_side_without_coordinates_pastes_back_the_same(self):
        app = self.launch()
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた"), ("left e4", "(e4)△兵をおいた")])
        expected = diagram_cells(app.copy())
        self.assertEqual(app.do("key f").titles, [])
        flipped = app.copy()
        self.assertEqual(flipped.split("\r\n")[0].replace(" ", "").replace("　", ""), "hgfedcba")
        self.assertEqual(app.do("key f").titles, [])
        self.assertEqual(app.do("menu 盤面初期配置").title, PLAIN_TITLE)
        self.assertEqual(app.paste(flipped).title, framed(PASTED))
        self.assertEqual(diagram_cells(app.copy()), expected)


class SlowClipboard(PelmoTestCase):
    """Another program holds the clipboard and answers late, or never."""

    def test_an_owner_that_never_answers_freezes_nothing(self):
        app = self.launch()
        before = app.screenshot()
        holder = app.stalled_clipboard("│▼王│")
        start = time.monotonic()
        app.keys("ctrl+v", "f")
        wait_until(lambda: app.screenshot().data != before.data, timeout=1.0, what="the board to turn at once")
        self.assertEqual(app.title, PLAIN_TITLE, "the paste is still waiting")
        app.titles.wait(lambda t: framed(PASTE_FAILED) in t, 5, "the paste to give up")
        self.assertGreater(time.monotonic() - start, 1.5, "the owner was given its time")
        self.assertEqual(app.titles.entries[-2:], [PLAIN_TITLE, framed(PASTE_FAILED)])
        self.assertEqual(app.do("key f").titles, [])
        self.assertEqual(app.screenshot().data, before.data, "nothing else changed")
        # Woken, the owner answers a request nobody waits for any more; the next paste reads it.
        os.kill(holder.pid, signal.SIGCONT)
        self.assertEqual(app.paste("│▼王│").title, framed(PASTED))
        self.assertEqual(diagram_cells(app.copy())["a8"], "▼王")

    def test_the_display_named_on_the_command_line_is_the_one_read(self):
        app = self.launch(display_option=True)
        self.assertEqual(app.paste("│▼王│").title, framed(PASTED))
        self.assertEqual(diagram_cells(app.copy())["a8"], "▼王")

    def test_a_slow_owner_is_waited_for_and_a_copy_waits_for_the_paste(self):
        app = self.launch()
        holder = app.stalled_clipboard("│▼王│△王│")
        app.keys("ctrl+v", "ctrl+c")
        time.sleep(0.5)
        os.kill(holder.pid, signal.SIGCONT)
        app.titles.wait(lambda t: framed("クリップボードに転送完了") in t, 5, "the copy")
        self.assertEqual(app.titles.entries[-2:], [framed(PASTED), framed("クリップボードに転送完了")])
        cells = diagram_cells(app.clipboard())
        self.assertEqual((cells["a8"], cells["b8"]), ("▼王", "△王"), "the copy holds the pasted board")


if __name__ == "__main__":
    unittest.main()
