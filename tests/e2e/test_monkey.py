"""Seeded random acts, with the program's promises checked after each.

PELMO_MONKEY_ACTS sets the number of acts (1500 by default, about half a minute;
ask for tens of thousands before a release) and PELMO_MONKEY_SEED the seed: a
fixed one by default so that every CI run replays the same acts, "random" for a
fresh one; it is printed on failure.
"""

import collections
import os
import random
import re
import signal
import threading
import unittest
from pathlib import Path

from harness import (BOARD, BOX_HEIGHT, BOX_LEFT, BOX_WIDTH, COPIED, PASTE_FAILED, PASTED, PLAIN_TITLE, SQUARES,
                     SWEPT, PelmoTestCase, diagram_cells, framed)
from fixtures import HTML_FILE_LETTERS, TEXT_FILE_LETTERS, WIDE_FILE_LETTERS

ACTS = int(os.environ.get("PELMO_MONKEY_ACTS", "1500"))
DEFAULT_SEED = 20261213

KINDS = "王女聖騎塔兵"
EDIT_CODE = f"[△▼◇◆][{KINDS}]"
# A paste may bring any character as a kind, and ＿ as a marker (★▲ and ☆▽ are read as ▼ and △).
ANY_CODE = "[△▼◇◆＿]."


def message_forms(code: str, square: str = r"[a-h][1-8]") -> dict[str, str]:
    """The title messages by the kind of act that sets them, with `code` for a cell code."""
    folded = code.replace("◇◆", "")  # a pawn-born piece goes into the box as a pawn
    return {
        "put": rf"\({square}\)(?:{code}をとって、)?{code}をおいた",
        "lift": rf"\({square}\){code}をとりあげた",
        "promote": rf"\({square}\)プロモーション",
        "box": rf"\(駒箱\)(?:{folded}をおいた|{code}をとりあげた)",
    }


def title_pattern(forms) -> re.Pattern:
    # A click on the frame may land on the disc of the side to move, which switches the side.
    commands = [re.escape(m) for m in (SWEPT, COPIED, PASTED, PASTE_FAILED, "白番にした", "黒番にした")]
    return re.compile(rf"{re.escape(PLAIN_TITLE)}|「(?:{'|'.join(list(forms) + commands)})」 {re.escape(PLAIN_TITLE)}", re.S)


WELL_FORMED = {False: title_pattern(message_forms(EDIT_CODE).values()),
               True: title_pattern(message_forms(ANY_CODE).values())}

COORDINATE_STYLES = {"TEXT": TEXT_FILE_LETTERS, "HTML": HTML_FILE_LETTERS, "全角": WIDE_FILE_LETTERS}
OPTIONS = (*COORDINATE_STYLES, "最後に動かした駒を星にする", "テンプレートを挿入", "取った駒", "色", "数字", "駒入れ")
LEADS = "▼△★☆◆◇▲▽"
READ_AS = "兵女聖騎塔王卒僧城"
ODD_CHARACTERS = "Xq＿│｜\r\n\t 　😀漢「」\"\\\x07é"


class Monkey:
    """One seeded run: picks acts, performs them and checks what it can know without
    modelling the editor."""

    def __init__(self, app, rng: random.Random):
        self.app, self.rng = app, rng
        self.options = {o: o in ("色", "数字") for o in OPTIONS}
        # Whether a paste may have left codes on the board, in the hand or in the box that
        # editing cannot make; only setting the position up again clears them all.
        self.odd = False
        self.history = collections.deque(maxlen=25)
        self.titles_checked = 0

    def run(self, acts: int) -> None:
        for _ in range(acts):
            self.step()

    def step(self) -> None:
        acts, weights = zip(*((self.click_square, 55), (self.click_box, 12), (self.click_frame, 4),
                              (self.toggle_option, 9), (self.set_up, 4), (self.sweep, 2), (self.paste, 7),
                              (self.copy_and_read_back, 7), (self.slow_paste, 1)))
        self.rng.choices(acts, weights)[0]()

    # -- acts ---------------------------------------------------------------------

    def perform(self, act: str, expect: str | None = None):
        self.history.append(act)
        result = self.app.do(act, expect)
        self.check_alive_and_titles()
        return result

    def click_square(self) -> None:
        square = self.rng.choice(SQUARES)
        button = self.rng.choices(("left", "middle", "right"), (6, 1, 3))[0]
        result = self.perform(f"{button} {square}")
        forms = message_forms(ANY_CODE if self.odd else EDIT_CODE, square)
        allowed = [forms["promote"]] if button == "right" else [forms["put"], forms["lift"]]
        self.expect_at_most_one(result, allowed, plain=True)

    def click_box(self) -> None:
        if not self.options["駒入れ"]:
            return self.click_frame()
        button = self.rng.choices(("left", "middle", "right"), (8, 1, 1))[0]
        y = self.rng.randrange(BOX_HEIGHT)
        result = self.perform(f"at {BOX_LEFT + self.rng.randrange(BOX_WIDTH - 16)} {y} {button}")
        if button == "left":
            self.expect_at_most_one(result, [message_forms(ANY_CODE if self.odd else EDIT_CODE)["box"]], plain=False)
        else:
            assert result.titles == [], f"a {button} click on the box set {result.titles!r}"

    def click_frame(self) -> None:
        width = BOARD + (BOX_WIDTH + 1 if self.options["駒入れ"] else 0)
        places = [(self.rng.randrange(16), self.rng.randrange(BOARD)), (self.rng.randrange(273, BOARD), self.rng.randrange(BOARD)),
                  (self.rng.randrange(BOARD), self.rng.randrange(16)), (self.rng.randrange(BOARD), self.rng.randrange(273, BOARD))]
        if width > BOARD:
            places.append((BOX_LEFT + self.rng.randrange(BOX_WIDTH), self.rng.randrange(BOX_HEIGHT + 1, BOARD)))
        x, y = self.rng.choice(places)
        button = self.rng.choice(("left", "middle", "right"))
        result = self.perform(f"at {x} {y} {button}")
        # The frame is dead but for the disc of the side to move in its right band, which a left click switches.
        switched = [f"「{side}番にした」 {PLAIN_TITLE}" for side in "白黒"]
        on_disc = button == "left" and 273 <= x < BOARD and len(result.titles) == 1 and result.titles[0] in switched
        assert result.titles == [] or on_disc, f"a {button} click on the frame at {x} {y} set {result.titles!r}"

    def toggle_option(self) -> None:
        option = self.rng.choice(OPTIONS)
        result = self.perform(f"menu {option}")
        assert result.titles == [], f"option {option} set {result.titles!r}"
        self.options[option] = not self.options[option]
        if option in COORDINATE_STYLES and self.options[option]:
            self.options.update({other: other == option for other in COORDINATE_STYLES})
        if option == "駒入れ":
            self.app.wait_for_width(BOARD + (BOX_WIDTH if self.options[option] else 0))

    def set_up(self) -> None:
        self.command("menu 盤面初期配置", "")
        self.odd = False

    def sweep(self) -> None:
        self.command("menu 全駒駒入れへ", SWEPT)

    def command(self, act: str, message: str) -> None:
        result = self.perform(act, framed(message))
        assert result.title == framed(message), f"{act} left {result.title!r}"

    def paste(self) -> None:
        kind = self.rng.choice(("board", "odd board", "noise", "no cells"))
        text = getattr(self, "text_" + kind.replace(" ", "_"))()
        self.history.append(f"clipboard ← {kind} {text!r}")
        self.app.set_clipboard(text)
        has_cells = "│" in text or "｜" in text
        key = self.rng.choice(("key ctrl+v", "menu 盤面をペースト"))
        self.command(key, PASTED if has_cells else PASTE_FAILED)
        self.odd = self.odd or kind in ("odd board", "noise")

    def slow_paste(self) -> None:
        """A paste from an owner that hangs and wakes after a while, or only after the
        program has given up on it."""
        kind = self.rng.choice(("board", "no cells"))
        text = getattr(self, "text_" + kind.replace(" ", "_"))()
        delay = self.rng.choice((0.05, 0.3, 0.6, 2.8))
        self.history.append(f"clipboard ← {kind} {text!r}, answering after {delay} s")
        holder = self.app.stalled_clipboard(text)
        waking = threading.Timer(delay, os.kill, (holder.pid, signal.SIGCONT))
        waking.start()
        try:
            answered = delay < 1.5 and ("│" in text or "｜" in text)
            self.command("key ctrl+v", PASTED if answered else PASTE_FAILED)
        finally:
            waking.join()

    def copy_and_read_back(self) -> None:
        """Copies; when every code on the board is one that editing makes, pasting that copy
        and copying again gives the same text, but for the box that the paste rebuilds."""
        first = self.copy()
        cells = diagram_cells(first)
        assert cells is not None or self.odd, f"no odd code was pasted, yet the copy reads:\n{first}"
        if cells is None:
            return
        self.command("key ctrl+v", PASTED)
        second = self.copy()
        assert without_captured(second) == without_captured(first), f"read back differently:\n{first}\n---\n{second}"

    def copy(self) -> str:
        self.history.append("copy")
        text = self.app.copy()
        self.check_alive_and_titles()
        self.check_layout(text)
        return text

    # -- what is checked -------------------------------------------------------------

    def check_alive_and_titles(self) -> None:
        assert self.app.alive(), f"pelmo ended with {self.app.proc.returncode}: {self.app.log()}"
        pattern = WELL_FORMED[self.odd]
        titles = self.app.titles.entries
        for title in titles[self.titles_checked:]:
            assert pattern.fullmatch(title), f"ill-formed title {title!r}"
        self.titles_checked = len(titles)

    def expect_at_most_one(self, result, forms, plain: bool) -> None:
        allowed = re.compile("|".join(f"「(?:{f})」 {re.escape(PLAIN_TITLE)}" for f in forms), re.S)
        for title in result.titles:
            assert allowed.fullmatch(title) or (plain and title == PLAIN_TITLE), f"unexpected title {title!r}"

    def check_layout(self, text: str) -> None:
        lines = text.split("\r\n")
        o = self.options
        assert lines[0].startswith("黒▼　取った駒：") == o["取った駒"], f"black's captured line:\n{text}"
        assert all((letters in lines) == o[style] for style, letters in COORDINATE_STYLES.items()), \
            f"file letters:\n{text}"
        assert text.count("最終手には") == o["テンプレートを挿入"], f"legend:\n{text}"

    # -- clipboard texts ---------------------------------------------------------------

    def random_board(self, cell) -> str:
        bar = self.rng.choice("│｜")
        return "".join(bar + "".join(cell() + bar for _ in range(8)) + "\r\n" for _ in range(8))

    def text_board(self) -> str:
        def cell():
            return "＿＿" if self.rng.random() < 0.6 else self.rng.choice(LEADS) + self.rng.choice(READ_AS)
        return self.random_board(cell)

    def text_odd_board(self) -> str:
        def cell():
            return self.rng.choice(LEADS + "＿") + self.rng.choice(READ_AS + ODD_CHARACTERS)
        return self.random_board(cell)

    def text_noise(self) -> str:
        pool = LEADS + READ_AS + ODD_CHARACTERS + "│｜＿abc"
        return "".join(self.rng.choice(pool) for _ in range(self.rng.randrange(1, 120)))

    def text_no_cells(self) -> str:
        return self.rng.choice(("", "hello", "┌──┬──┐\r\n├──┼──┤", "▼兵 △兵"))


def resident_kb(pid: int) -> int:
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"^VmRSS:\s+(\d+) kB", status, re.M).group(1))


def without_captured(text: str) -> list[str]:
    # White's line also decides whether the text ends in a line break.
    return [line for line in text.split("\r\n") if line and "取った駒：" not in line]


class RandomActs(PelmoTestCase):
    def test_random_acts_keep_the_program_whole(self):
        asked = os.environ.get("PELMO_MONKEY_SEED", str(DEFAULT_SEED))
        seed = random.randrange(2**32) if asked == "random" else int(asked)
        app = self.launch()
        monkey = Monkey(app, random.Random(seed))
        try:
            # Once everything has been used once, the memory stays where it is.
            monkey.run(ACTS // 5)
            settled = resident_kb(app.proc.pid)
            monkey.run(ACTS - ACTS // 5)
            monkey.copy_and_read_back()
            grown = resident_kb(app.proc.pid) - settled
            assert grown < 16 * 1024, f"the memory grew by {grown} kB over {ACTS - ACTS // 5} acts"
        except Exception as e:
            raise AssertionError(f"seed {seed} (PELMO_MONKEY_SEED={seed} reruns it); last acts:\n  "
                                 + "\n  ".join(monkey.history) + f"\n{type(e).__name__}: {e}") from e


if __name__ == "__main__":
    unittest.main()
