"""Zooming the window with the keyboard, and copying the board as a picture."""

import struct
import unittest

from harness import BINARY, BOARD, PelmoTestCase, framed, wait_until

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data: bytes) -> tuple[int, int]:
    """Width and height from a PNG's header chunk."""
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        raise ValueError(f"not a PNG: {data[:16]!r}")
    return struct.unpack(">II", data[16:24])


def cell_origin(name: str, zoom: int) -> tuple[int, int]:
    """Top left of a square's drawing area at a zoom in percent, inside its grid line."""
    scale = zoom / 100
    line = max(1, int(scale))
    column, row = ord(name[0]) - ord("a"), 8 - int(name[1])
    return round((16 + 32 * column) * scale) + line, round((16 + 32 * row) * scale) + line


class Zoom(PelmoTestCase):
    def square(self, app, name: str, zoom: int, image=None) -> tuple[int, int, int]:
        """The background of a square at its right edge, half way down, where nothing else is drawn."""
        x, y = cell_origin(name, zoom)
        inside = round(32 * zoom / 100) - max(1, zoom // 100)
        return (image or app.screenshot()).pixel(x + inside - 1, app.menu_height + y + inside // 2)

    def test_keys_step_the_zoom_and_the_board_stays_sharp_and_clickable(self):
        app = self.launch()
        steps = [("ctrl+plus", 150), ("ctrl+plus", 200), ("ctrl+plus", 300), ("ctrl+minus", 200), ("ctrl+0", 100),
                 ("ctrl+equal", 150), ("ctrl+plus", 200)]
        for keys, zoom in steps:
            app.keys(keys)
            width = BOARD * zoom // 100
            app.wait_for_width(width)
            self.assertEqual(app.size(), (width, app.menu_height + width), f"{keys} to {zoom} %")
        # The window reaches its new size before the board is painted at it.
        shot = wait_until(lambda: (image := app.screenshot()) and self.square(app, "e3", 200, image) == (64, 0, 160)
                          and image, what="the board painted at 200 %")
        app.save_screenshot(BINARY.parent / "pelmo-window-200.png")
        self.assertEqual(self.square(app, "e3", 200, shot), (64, 0, 160))
        self.assertEqual(self.square(app, "e6", 200, shot), (160, 0, 64))
        self.assertEqual(self.square(app, "e4", 200, shot), (64, 0, 64))
        x, y = cell_origin("e2", 200)
        act = app.click(x + 30, y + 30, expect=framed("(e2)△兵をとりあげた"))
        self.assertEqual(act.title, framed("(e2)△兵をとりあげた"))
        x, y = cell_origin("e4", 200)
        self.assertEqual(app.click(x + 30, y + 30, expect=framed("(e4)△兵をおいた")).title, framed("(e4)△兵をおいた"))

    def test_the_zoom_is_kept_in_pelmo_conf(self):
        app = self.launch()
        app.keys("ctrl+plus", "ctrl+plus")
        app.wait_for_width(2 * BOARD)
        self.assertEqual(app.terminate(), 0)
        self.assertIn(b"\nzoom=200\n", (app.dir / "pelmo.conf").read_bytes())
        app.start(zoom=200)
        self.assertEqual(app.size(), (2 * BOARD, app.menu_height + 2 * BOARD))
        self.assertEqual(self.square(app, "e3", 200), (64, 0, 160))
        app.keys("ctrl+0")
        app.wait_for_width(BOARD)
        self.assertEqual(app.terminate(), 0)
        self.assertIn(b"\nzoom=100\n", (app.dir / "pelmo.conf").read_bytes())

    def test_copy_as_an_image_offers_a_png_of_the_board(self):
        app = self.launch()
        app.keys("ctrl+plus", "ctrl+plus")
        app.wait_for_width(2 * BOARD)
        act = app.act(lambda: app.keys("ctrl+alt+c"), framed("画像をコピーした"))
        self.assertEqual(act.title, framed("画像をコピーした"))
        self.assertIn("image/png", app.clipboard_targets())
        data = app.xvfb.run("xclip", "-selection", "clipboard", "-o", "-target", "image/png", timeout=10)
        self.assertEqual(png_size(data), (2 * BOARD, 2 * BOARD))
        self.assertEqual(app.terminate(), 0)


if __name__ == "__main__":
    unittest.main()
