"""A short set-up typed with real key presses, read back through the copied diagram."""

import unittest

from fixtures import INITIAL_POSITION
from harness import BOARD, PLAIN_TITLE, SQUARES, PelmoTestCase, diagram_cells, framed, square_area, wait_until

CURSOR_LIGHT = (0, 255, 0)


class Keyboard(PelmoTestCase):
    def cursor_on(self, app, square: str) -> bool:
        """Whether the cursor's light line runs through a corner of the square, where neither
        its piece nor its counts are drawn."""
        x, y = square_area(square)
        return app.screenshot().pixel(x + 1, app.menu_height + y + 28) == CURSOR_LIGHT

    def test_type_a_set_up(self):
        app = self.launch()
        self.assertEqual(app.do("menu 駒入れ").titles, [])
        app.wait_for_width(BOARD + 49)
        self.assertFalse(self.cursor_on(app, "e2"), "hidden until the keyboard is used")

        # Each line: the keys typed, then the one title they set.
        for keys, message in [
            ("space", "(e2)△兵をとりあげた"),
            ("Up Up Return", "(e4)△兵をおいた"),
            ("Prior Delete", "(e8)▼王を駒箱にいれた"),
            ("Left space", "(d8)▼女をとりあげた"),
            ("Escape", "(d8)▼女をもどした"),
            ("Home Down p", "(a7)プロモーション"),
            ("BackSpace", "(a7)◆女を駒箱にいれた"),
            # Into the box: its second entry is the pawn the promoted queen folded into.
            ("Tab Down Down Return", "(駒箱)▼兵をとりあげた"),
            ("Tab Next Up Up Up space", "(a4)▼兵をおいた"),
        ]:
            result = app.act(lambda: app.keys(*keys.split()), framed(message))
            self.assertEqual(result.title, framed(message), f"after {keys!r}")
        # The screen follows the title: the window paints once it is back in its event loop.
        wait_until(lambda: self.cursor_on(app, "a4"), what="the cursor on a4")

        expected = dict(INITIAL_POSITION, e4="△兵", a4="▼兵")
        for square in ("e2", "e8", "a7"):
            del expected[square]
        self.assertEqual(diagram_cells(app.copy()), {s: expected.get(s, "") for s in SQUARES})

        # The mouse hides the cursor: a right click on an empty square acts on nothing else.
        self.assertEqual(app.do("right h4", PLAIN_TITLE).title, PLAIN_TITLE)
        wait_until(lambda: not self.cursor_on(app, "a4"), what="the cursor to be hidden")


if __name__ == "__main__":
    unittest.main()
