"""A short game of edits with the mouse and the menus, each act read back from the title."""

import unittest

from fixtures import INITIAL_DIAGRAM, INITIAL_POSITION
from harness import BOARD, PASTED, SQUARES, PelmoTestCase, diagram_cells, framed

PROMOTION = "(d5)プロモーション"


class Editing(PelmoTestCase):
    def test_lift_put_capture_promote_and_use_the_box(self):
        app = self.launch()
        self.assertActs(app, [
            ("left e2", "(e2)△兵をとりあげた"),
            ("left e4", "(e4)△兵をおいた"),
            ("left d7", "(d7)▼兵をとりあげた"),
            ("middle d5", "(d5)▼兵をおいた"),
            ("left e4", "(e4)△兵をとりあげた"),
            ("left d5", "(d5)▼兵をとって、△兵をおいた"),
            ("right d5", PROMOTION),
            ("right e4", ""),
            ("right d5", PROMOTION),
            ("right d1", ""),
            # Three more steps bring the pawn back round the cycle; the title stays.
            ("right d5", PROMOTION),
            ("right d5", PROMOTION),
            ("right d5", PROMOTION),
            ("left e4", ""),
        ])
        self.assertEqual(diagram_cells(app.copy())["d5"], "△兵", "five steps make a pawn again")

        self.assertEqual(app.do("menu 駒入れ").titles, [])
        app.wait_for_width(BOARD + 49)
        self.assertActs(app, [
            ("box 0", "(駒箱)▼兵をとりあげた"),
            ("left e5", "(e5)▼兵をおいた"),
            ("left g1", "(g1)△騎をとりあげた"),
            ("box below", "(駒箱)△騎をおいた"),
            ("right c7", "(c7)プロモーション"),
            ("left d1", "(d1)△女をとりあげた"),
            ("left c7", "(c7)◆女をとって、△女をおいた"),
            ("right d5", PROMOTION),
            ("left d5", "(d5)◇女をとりあげた"),
            ("box 0", "(駒箱)△兵をおいた"),
        ])
        for act in ("box 0 right", "box 0 middle", "at 5 5", "at 280 100 right"):
            self.assertEqual(app.do(act).titles, [], f"{act} does nothing")

        self.assertEqual(app.do("menu 取った駒").titles, [])
        diagram = app.copy()
        lines = diagram.split("\r\n")
        # The box holds the black pawn taken on d5, the knight put away and the pawn-born
        # queen as a pawn; the order of kinds within a side is the box's own.
        self.assertIn(lines[0], ("黒▼　取った駒：兵、騎", "黒▼　取った駒：騎、兵"))
        self.assertEqual(lines[-2:], ["白△　取った駒：兵", ""], "the black pawn taken on c7")
        expected = dict(INITIAL_POSITION, c7="△女", e5="▼兵")
        for square in ("e2", "d7", "g1", "d1"):
            del expected[square]
        self.assertEqual(diagram_cells(diagram), {s: expected.get(s, "") for s in SQUARES})

    def test_sweep_and_set_up_again(self):
        app = self.launch()
        self.assertActs(app, [("left e2", "(e2)△兵をとりあげた"), ("menu 全駒駒入れへ", "全部駒箱にいれた。")])
        self.assertEqual(diagram_cells(app.copy()), {s: "" for s in SQUARES})
        shot = app.screenshot()
        self.assertEqual({app.square_colour(s, shot) for s in ("a1", "e3", "e6", "h8")}, {(64, 0, 64)}, "nobody reaches anything")

        # A piece in the hand when the position is set up again is lost.
        self.assertEqual(app.do("menu 駒入れ").titles, [])
        app.wait_for_width(BOARD + 49)
        self.assertRegex(app.do("box 0").title, r"^「\(駒箱\)[△▼][王女聖騎塔兵]をとりあげた」")
        self.assertActs(app, [("menu 盤面初期配置", ""), ("menu 取った駒", "")])
        self.assertEqual(app.copy(), "黒▼　取った駒：\r\n" + INITIAL_DIAGRAM + "白△　取った駒：", "an empty box")
        self.assertEqual(app.title, framed("クリップボードに転送完了"))

    def test_undo_and_redo_after_clicks_and_a_paste(self):
        app = self.launch()
        start = app.copy()
        self.assertActs(app, [("left d1", "(d1)△女をとりあげた"), ("left d7", "(d7)▼兵をとって、△女をおいた")])
        after_capture = app.copy()
        self.assertEqual(app.paste("│▼王│＿＿│△王│").title, framed(PASTED))
        after_paste = app.copy()
        self.assertEqual(diagram_cells(after_paste)["c8"], "△王")

        self.assertActs(app, [("key ctrl+z", "元に戻した")])
        self.assertEqual(app.copy(), after_capture)
        self.assertActs(app, [("key ctrl+z", "元に戻した")])
        self.assertEqual(diagram_cells(app.copy())["d1"], "", "the queen is in the hand again")
        self.assertActs(app, [("key ctrl+z", "元に戻した")])
        self.assertEqual(app.copy(), start)
        self.assertEqual(app.do("key ctrl+z").titles, [], "nothing left to undo")

        self.assertActs(app, [("key ctrl+shift+z", "やり直した"), ("key ctrl+y", "やり直した")])
        self.assertEqual(app.copy(), after_capture)
        self.assertActs(app, [("key ctrl+y", "やり直した")])
        self.assertEqual(app.copy(), after_paste)
        self.assertEqual(app.do("key ctrl+y").titles, [], "nothing left to redo")


if __name__ == "__main__":
    unittest.main()
