"""Drives the real pelmo executable under Xvfb the way a user does.

Mouse buttons go down on the squares, the piece box and the frame through
xdotool; menu items are chosen with the mouse on the menu bar and the arrow
keys; the clipboard is read and written with xclip; the window title is
followed with `xprop -spy`, so that every title the program sets is seen,
not only the last one. Standard library only.

Menus are opened and closed one step at a time, each step waiting until the
screen shows it: keys typed while Qt hands the keyboard from one menu to the
next are lost, which no hand on a keyboard is quick enough to notice.

Knowing when the program has handled an input: every act of the editor that
has an effect sets the window title, and the program handles its input in
order. So after an act whose title is known and differs from the current one,
seeing that title is proof enough. Otherwise a barrier follows the act: a
command whose title is sure to differ (a copy, or a paste of text without a
cell separator, which fails and changes nothing). Once the barrier's title
shows, the act has been handled, and every title it set lies before it.
"""

from __future__ import annotations

import os
import pwd
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest
from dataclasses import dataclass
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
BINARY = Path(os.environ.get("PELMO_BINARY", REPO / "build" / "pelmo"))
TOOLS = ("Xvfb", "xdotool", "xclip", "xprop", "import")

PLAIN_TITLE = "Ｐｅｌｍｏ Ver.1.21"
COPIED = "クリップボードに転送完了"
PASTED = "クリップボードから転送完了"
PASTE_FAILED = "クリップボードから転送失敗"
SWEPT = "全部駒箱にいれた。"
# What xclip offers, unlike the program, which offers more: tells who holds the clipboard.
XCLIP_TARGETS = ["TARGETS", "UTF8_STRING"]
# Clipboard text that the paste refuses, leaving everything but the title alone.
NOT_A_DIAGRAM = "no cells here"


def framed(message: str) -> str:
    """The window title that `message` gives."""
    return f"「{message}」 {PLAIN_TITLE}" if message else PLAIN_TITLE


# Places in the client area below the menu bar, in pixels.
BOARD = 288
BEVEL = (192, 192, 192)  # the top left pixel of the board's frame
CELL_AREA = 31  # the drawing area of a square
PITCH = 32
FIRST_CELL = 17  # a8's drawing area starts here, inside the grid line
BOX_LEFT, BOX_WIDTH, BOX_HEIGHT = 289, 49, 280
# One entry of the piece box list, in the fonts that scripts/deps.sh installs,
# and the list's frame above the first entry.
BOX_ROW_HEIGHT = 14
BOX_FRAME = 1

# The menus as a user sees them; captions lead the way to an item.
MENUS = (
    ("メニュー", ("盤面初期配置", "盤面をコピー", "盤面をペースト", "全駒駒入れへ")),
    ("設定", (("符号", ("TEXT", "HTML", "全角")), "最後に動かした駒を星にする", "テンプレートを挿入", "取った駒",
            ("地合", ("色", "数字")), "駒入れ")),
)


def menu_steps(caption: str) -> list[tuple[list[str], int]]:
    """The keys that choose `caption` once the first menu has been opened with the mouse,
    in groups, each with the number of menus open after it.

    A menu opened with the mouse has no item highlighted, so Down goes to its
    first item; Right moves on to the next menu, and into a submenu, each with
    its first item highlighted.
    """
    for top, (_, items) in enumerate(MENUS):
        for i, item in enumerate(items):
            steps = [(["Right"], 1)] * top
            down = ["Down"] * (i + (1 if top == 0 else 0))
            if isinstance(item, tuple) and caption in item[1]:
                return steps + [(down + ["Right"], 2), (["Down"] * item[1].index(caption) + ["Return"], 0)]
            if item == caption:
                return steps + [(down + ["Return"], 0)]
    raise KeyError(f"no menu item {caption!r}")


def square_area(name: str) -> tuple[int, int]:
    """Top left corner of the drawing area of a square such as "e2", in board pixels."""
    file, rank = ord(name[0]) - ord("a") + 1, int(name[1])
    if not (1 <= file <= 8 and 1 <= rank <= 8) or len(name) != 2:
        raise ValueError(f"no square {name!r}")
    return FIRST_CELL + PITCH * (file - 1), FIRST_CELL + PITCH * (8 - rank)


BUTTONS = {"left": 1, "middle": 2, "right": 3}
SQUARES = [f + r for r in "87654321" for f in "abcdefgh"]


def wait_until(predicate, timeout: float = 5.0, what: str = "a condition"):
    """Polls `predicate` with short pauses until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    pause = 0.002
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"gave up after {timeout} s waiting for {what}")
        time.sleep(pause)
        pause = min(pause * 2, 0.05)


def require_tools() -> None:
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        raise RuntimeError(f"missing {', '.join(missing)}: run scripts/deps.sh as root")
    if not BINARY.is_file():
        raise RuntimeError(f"no pelmo executable at {BINARY}: run `make build` or set PELMO_BINARY")


class Processes:
    """Every process started for one owner, each in a session of its own so that
    closing also reaches anything it started."""

    def __init__(self):
        self._started: list[subprocess.Popen] = []

    def start(self, argv, **kwargs) -> subprocess.Popen:
        proc = subprocess.Popen([str(a) for a in argv], start_new_session=True, **kwargs)
        self._started.append(proc)
        return proc

    def close(self) -> None:
        while self._started:
            stop(self._started.pop())


def stop(proc: subprocess.Popen, timeout: float = 3.0) -> None:
    if proc.poll() is None:
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(proc.pid, sig)
            except ProcessLookupError:
                break
            try:
                proc.wait(timeout)
                break
            except subprocess.TimeoutExpired:
                continue
    for stream in (proc.stdin, proc.stdout, proc.stderr):
        if stream:
            stream.close()


def x_environment(display: str) -> dict[str, str]:
    # xprop prints the title's characters only in a UTF-8 locale.
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.environ.get("HOME", "/tmp"),
            "DISPLAY": display, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


class Xvfb:
    """A private X server on a display number that the server picks itself."""

    def __init__(self, processes: Processes):
        require_tools()
        read_end, write_end = os.pipe()
        self.log = tempfile.TemporaryFile()
        try:
            self.proc = processes.start(
                ["Xvfb", "-displayfd", write_end, "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten", "tcp"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.log)
        finally:
            os.close(write_end)
        try:
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    self.log.seek(0)
                    raise RuntimeError(f"Xvfb did not start: {self.log.read().decode(errors='replace')}")
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = x_environment(self.display)

    def run(self, *argv, input: bytes | None = None, timeout: float = 10) -> bytes:
        return subprocess.run([str(a) for a in argv], input=input, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout, check=True).stdout


class TitleLog:
    """Every title the window takes, in order, read from `xprop -spy`."""

    _line = re.compile(r'^_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$')
    _escape = re.compile(r'\\([\\"nt]|[0-7]{3})')

    def __init__(self, stream):
        self.entries: list[str] = []
        self.unparsed: list[str] = []
        self._changed = threading.Condition()
        threading.Thread(target=self._follow, args=(stream,), daemon=True).start()

    @classmethod
    def unescape(cls, text: str) -> str:
        """A text as xprop prints it, with its escapes undone."""
        def one(m):
            e = m.group(1)
            return {"n": "\n", "t": "\t"}.get(e, e) if len(e) == 1 else chr(int(e, 8))
        return cls._escape.sub(one, text)

    def _follow(self, stream) -> None:
        for raw in stream:
            line = raw.decode("utf-8", errors="replace").rstrip("\n")
            m = self._line.match(line)
            with self._changed:
                if m:
                    self.entries.append(self.unescape(m.group(1)))
                else:
                    self.unparsed.append(line)
                self._changed.notify_all()

    def wait(self, predicate, timeout: float, what: str):
        with self._changed:
            if not self._changed.wait_for(lambda: predicate(self.entries), timeout):
                raise TimeoutError(f"gave up after {timeout} s waiting for {what}; titles seen: "
                                   f"{self.entries[-6:]!r}; other xprop output: {self.unparsed[-3:]!r}")

    def latest(self) -> str:
        with self._changed:
            return self.entries[-1] if self.entries else ""


@dataclass
class Act:
    titles: list[str]  # the titles the act set, in order
    title: str  # the title standing once the act was handled


class Image:
    """A screenshot in binary PPM, as ImageMagick writes it; pixels as (red, green, blue)."""

    _header = re.compile(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s")

    def __init__(self, ppm: bytes):
        m = self._header.match(ppm)
        if not m or m.group(3) != b"255":
            raise ValueError(f"not an 8-bit binary PPM: {ppm[:20]!r}")
        self.width, self.height = int(m.group(1)), int(m.group(2))
        self.data = ppm[m.end():]

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"({x}, {y}) lies outside the {self.width}x{self.height} screenshot")
        at = 3 * (y * self.width + x)
        return tuple(self.data[at:at + 3])


class Pelmo:
    """The program, copied into a directory of its own so that its pelmo.ini is private.

    Given `installed`, the program runs from there instead, and the directory is its user's
    home, where the per-user settings live; as root it then runs as the user `nobody`, for
    whom the installation cannot be written, as for anyone but its owner."""

    def __init__(self, xvfb: Xvfb, processes: Processes, directory: Path, settings: bytes | None = None,
                 installed: Path | None = None):
        self.xvfb, self.processes, self.dir = xvfb, processes, Path(directory)
        self.executable = installed or self.dir / "pelmo"
        self.user: list[str] = []
        if installed is None:
            shutil.copy2(BINARY, self.executable)
        elif os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            self.user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
            self.owner = (nobody.pw_uid, nobody.pw_gid)
        if settings is not None:
            self.settings_path.parent.mkdir(parents=True, exist_ok=True)
            self.settings_path.write_bytes(settings)
        self.proc: subprocess.Popen | None = None

    @property
    def settings_path(self) -> Path:
        if self.executable.parent == self.dir:
            return self.dir / "pelmo.ini"
        return self.dir / "config" / "pelmo" / "pelmo.ini"

    def settings(self) -> bytes:
        return self.settings_path.read_bytes()

    # -- the process ------------------------------------------------------

    def start(self, zoom: int = 100, display_option: bool = False, files: tuple[str, ...] = ()) -> "Pelmo":
        """Starts the program, which shows the board at `zoom` percent as pelmo.conf says;
        with `display_option`, the display is named by -display, and $DISPLAY is not set;
        `files` go on the command line after the options."""
        env = dict(self.xvfb.env, QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=str(self.dir / "config"), XDG_RUNTIME_DIR=str(self.dir / "runtime"))
        arguments = ["-display", env.pop("DISPLAY")] if display_option else []
        (self.dir / "runtime").mkdir(mode=0o700, exist_ok=True)
        if self.user:
            for path in [self.dir, *self.dir.rglob("*")]:
                os.chown(path, *self.owner)
        self.log_path = self.dir / "pelmo.log"
        with open(self.log_path, "ab") as log:
            self.proc = self.processes.start([*self.user, self.executable, *arguments, *files], cwd=self.dir, env=env,
                                             stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        found = self.xvfb.run("xdotool", "search", "--sync", "--onlyvisible", "--pid", self.proc.pid, timeout=15)
        self.window = int(found.split()[0])
        # Without a window manager nobody gives the window the keyboard.
        self.xvfb.run("xdotool", "windowfocus", "--sync", self.window)
        spy = self.processes.start(["xprop", "-spy", "-id", self.window, "_NET_WM_NAME"], env=self.xvfb.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   bufsize=0)
        self.titles = TitleLog(spy.stdout)
        self.titles.wait(lambda t: t, 5, "the first title")
        self.menu_height = self.size()[1] - BOARD * zoom // 100
        # The board's bevel shows once the window has been painted for the first time.
        wait_until(lambda: self.screenshot().pixel(0, self.menu_height) == BEVEL, what="the first painting")
        return self

    def alive(self) -> bool:
        return self.proc is not None and self.proc.poll() is None

    def terminate(self, sig: int = signal.SIGTERM, timeout: float = 10) -> int:
        """Sends `sig` to the program, as a session manager does, and waits for it to end."""
        self.proc.send_signal(sig)
        return self.proc.wait(timeout)

    def log(self) -> str:
        return self.log_path.read_text(errors="replace")

    # -- what the user sees ---------------------------------------------------

    @property
    def title(self) -> str:
        return self.titles.latest()

    def window_name(self) -> str:
        """The window's name as the older property holds it, WM_NAME, for window managers
        that do not read the title from _NET_WM_NAME."""
        out = self.xvfb.run("xprop", "-id", self.window, "WM_NAME").decode().rstrip("\n")
        m = re.fullmatch(r'WM_NAME\(\w+\) = "(.*)"', out)
        return TitleLog.unescape(m.group(1)) if m else out

    def window_class(self) -> tuple[str, ...]:
        """WM_CLASS, the instance and class names by which a desktop finds the window's launcher."""
        out = self.xvfb.run("xprop", "-id", self.window, "WM_CLASS").decode()
        return tuple(TitleLog.unescape(name) for name in re.findall(r'"((?:[^"\\]|\\.)*)"', out))

    def window_icons(self) -> dict[int, tuple[bytes, set[int]]]:
        """The pictures of the window's icon (_NET_WM_ICON) by their width: the RGB bytes row
        by row, and the alpha values they use."""
        out = self.xvfb.run("xprop", "-len", 1 << 24, "-notype", "-f", "_NET_WM_ICON", "32c", "-id", self.window,
                            "_NET_WM_ICON").decode()
        values = [int(v) for v in out.split("=", 1)[1].split(",")]
        icons, at = {}, 0
        while at < len(values):
            width, height = values[at], values[at + 1]
            argb = values[at + 2:at + 2 + width * height]
            icons[width] = (b"".join(bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255)) for p in argb),
                            {p >> 24 for p in argb})
            at += 2 + width * height
        return icons

    def size(self) -> tuple[int, int]:
        out = self.xvfb.run("xdotool", "getwindowgeometry", "--shell", self.window).decode()
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def size_limits(self) -> tuple[tuple[int, int], tuple[int, int]]:
        """The smallest and the largest size the window lets a window manager give it."""
        hints = self.xvfb.run("xprop", "-id", self.window, "WM_NORMAL_HINTS").decode()
        sizes = [tuple(map(int, re.search(rf"{which} size: (\d+) by (\d+)", hints).groups())) for which in ("minimum", "maximum")]
        return sizes[0], sizes[1]

    def wait_for_width(self, width: int) -> None:
        wait_until(lambda: self.size()[0] == width, what=f"the window to be {width} wide")

    def screenshot(self) -> Image:
        return Image(self.xvfb.run("import", "-window", self.window, "-depth", "8", "ppm:-"))

    def save_screenshot(self, path: Path) -> None:
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        # Without dates in it, the same window gives the same file.
        self.xvfb.run("import", "-window", self.window, "-strip", "-define", "png:exclude-chunks=date,time", path)

    def square_colour(self, name: str, image: Image | None = None) -> tuple[int, int, int]:
        """The background of a square, where neither its piece nor its counts are drawn."""
        x, y = square_area(name)
        return (image or self.screenshot()).pixel(x + 30, self.menu_height + y + 16)

    def count_colour(self, name: str, colour: tuple[int, int, int], image: Image, rows: range = range(11)) -> int:
        """How many pixels of `colour` the top rows of a square's drawing area hold,
        where its counts are written."""
        x, y = square_area(name)
        return sum(image.pixel(x + dx, self.menu_height + y + dy) == colour for dy in rows for dx in range(CELL_AREA))

    def clipboard(self) -> str:
        try:
            out = self.xvfb.run("xclip", "-selection", "clipboard", "-o", "-target", "UTF8_STRING", timeout=5)
        except subprocess.CalledProcessError:
            return ""  # nobody holds the clipboard
        return out.decode("utf-8")

    def set_clipboard(self, text: str) -> subprocess.Popen:
        """Puts `text` on the clipboard as another program would, and waits until it holds it;
        returns that program."""
        holder = self.processes.start(["xclip", "-selection", "clipboard", "-quiet", "-i"], env=self.xvfb.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        holder.stdin.write(text.encode("utf-8"))
        holder.stdin.close()
        wait_until(lambda: self.clipboard_targets() == XCLIP_TARGETS and self.clipboard() == text,
                   what="xclip to hold the clipboard")
        return holder

    def stalled_clipboard(self, text: str) -> subprocess.Popen:
        """Puts `text` on the clipboard with an owner that then stops answering: a program
        that hangs. Sending it SIGCONT makes it answer the requests it was sent meanwhile."""
        holder = self.set_clipboard(text)
        os.kill(holder.pid, signal.SIGSTOP)
        return holder

    def clipboard_targets(self) -> list[str]:
        try:
            return self.xvfb.run("xclip", "-selection", "clipboard", "-o", "-target", "TARGETS", timeout=5).decode().split()
        except subprocess.CalledProcessError:
            return []

    # -- acts -------------------------------------------------------------------

    def act(self, send, expect: str | None = None) -> Act:
        """Performs one user act, `send()`, and waits until the program has handled it.

        `expect` is the title the act should set, when it is known; an act that
        sets a different one fails by timing out, with the titles it did set.
        """
        before, mark = self.title, len(self.titles.entries)
        send()
        if expect is not None and expect != before:
            self._wait_for_title(expect, mark)
            titles = self.titles.entries[mark:]
        else:
            titles = self._barrier(before, mark)
        # The same title set again in a row is no change a user could see; under heavy load X has
        # been seen to report one setting of the title twice, the second report arriving only
        # after the next act has begun.
        titles = [t for i, t in enumerate(titles) if i == 0 or t != titles[i - 1]]
        if len(titles) > 1 and titles[0] == before:
            titles = titles[1:]
        if len(titles) > 1:
            raise AssertionError(f"one act set the title {len(titles)} times: {titles!r}")
        return Act(titles, titles[-1] if titles else before)

    def xdotool(self, *args) -> None:
        self.xvfb.run("xdotool", *args)

    def keys(self, *keys) -> None:
        self.xdotool("key", "--delay", 1, *keys)

    def _barrier(self, before: str, mark: int) -> list[str]:
        """Follows the last act with a command whose title differs from every title
        that act can set; returns the titles set before the command's."""
        if before != framed(COPIED):
            barrier = framed(COPIED)
            self.keys("ctrl+c")
        else:
            barrier = framed(PASTE_FAILED)
            self.set_clipboard(NOT_A_DIAGRAM)
            self.keys("ctrl+v")
        self._wait_for_title(barrier, mark)
        seen = self.titles.entries[mark:]
        return seen[:seen.index(barrier)]

    def do(self, act: str, expect: str | None = None) -> Act:
        """Performs an act written the way the tests write them: "left e2", "middle d5",
        "right d1", "box 0" (the top entry), "box below right", "at 5 5 middle" (a point of
        the client area below the menu bar), "menu 駒入れ", "key ctrl+v"."""
        words = act.split()
        button = BUTTONS[words.pop()] if words[-1] in BUTTONS else 1
        match words:
            case [("left" | "middle" | "right") as name, square]:
                return self.click_square(square, BUTTONS[name], expect)
            case ["box", row]:
                return self.click_box(None if row == "below" else int(row), button, expect)
            case ["at", x, y]:
                return self.click(int(x), int(y), button, expect)
            case ["menu", caption]:
                return self.menu(caption, expect)
            case ["key", key]:
                return self.act(lambda: self.keys(key), expect)
        raise ValueError(f"no act {act!r}")

    def _wait_for_title(self, title: str, mark: int) -> None:
        try:
            self.titles.wait(lambda t: title in t[mark:], 5, f"the title {title!r}")
        except TimeoutError as e:
            # What the screen showed then says more than the titles alone.
            shot = BINARY.parent / "e2e-timeout.png"
            self.xvfb.run("import", "-window", "root", "-crop", "400x400+0+0", shot)
            now = self.xvfb.run("xprop", "-id", self.window, "_NET_WM_NAME").decode().strip()
            raise TimeoutError(f"{e}; then {now}, menus open {self.menus()}, the screen in {shot}") from None

    def click_square(self, name: str, button: int = 1, expect: str | None = None) -> Act:
        x, y = square_area(name)
        return self.click(x + CELL_AREA // 2, y + CELL_AREA // 2, button, expect)

    def click_box(self, row: int | None, button: int = 1, expect: str | None = None) -> Act:
        """Clicks the piece box's entry in visible row `row` (0 at the top), or with None
        the empty area near the bottom of the list, below any short list of entries."""
        y = BOX_HEIGHT - 6 if row is None else BOX_FRAME + BOX_ROW_HEIGHT * row + BOX_ROW_HEIGHT // 2
        return self.click(BOX_LEFT + 15, y, button, expect)

    def click(self, x: int, y: int, button: int = 1, expect: str | None = None) -> Act:
        """Presses and releases `button` at (x, y) of the client area below the menu bar."""
        return self.act(lambda: self.xdotool("mousemove", "--window", self.window, x, self.menu_height + y,
                                             "click", "--delay", 1, button), expect)

    def menu(self, caption: str, expect: str | None = None) -> Act:
        return self.act(lambda: self._choose(caption), expect)

    def _choose(self, caption: str) -> None:
        # X hands keys typed while a menu opens or closes to the menu that had the keyboard,
        # which Qt may have closed already.
        self.xdotool("mousemove", "--window", self.window, 10, self.menu_height // 2, "click", "--delay", 1, 1)
        shown = self._wait_for_menus(1, other_than=[])
        for keys, count in menu_steps(caption):
            self.keys(*keys)
            shown = self._wait_for_menus(count, other_than=shown)

    def _wait_for_menus(self, count: int, other_than: list[int]) -> list[int]:
        """Waits until `count` menus are open, and not just the ones `other_than` names."""
        def settled():
            now = self.menus()
            return (now,) if len(now) == count and now != other_than else None
        return wait_until(settled, what=f"{count} menus to be open")[0]

    def menus(self) -> list[int]:
        """The menus open on the screen: every visible window of the program but its main one."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)], env=self.xvfb.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10).stdout.split()
        return sorted(int(w) for w in found if int(w) != self.window)

    def copy(self) -> str:
        """Ctrl+C; returns the diagram it put on the clipboard."""
        if self.title == framed(COPIED):
            # The copy's own title must show that it was handled.
            self.set_clipboard(NOT_A_DIAGRAM)
            self.act(lambda: self.keys("ctrl+v"), framed(PASTE_FAILED))
        self.act(lambda: self.keys("ctrl+c"), framed(COPIED))
        return self.clipboard()

    def paste(self, text: str | None = None) -> Act:
        """Ctrl+V, after putting `text` on the clipboard when it is given."""
        if text is not None:
            self.set_clipboard(text)
        bar = text is None or "│" in text or "｜" in text
        return self.act(lambda: self.keys("ctrl+v"), framed(PASTED) if bar else framed(PASTE_FAILED))


def diagram_cells(text: str) -> dict[str, str] | None:
    """The 64 cell texts of a diagram whose rank lines are as the writer writes them
    with every code that editing can make; None for any other text."""
    rank_lines = [line for line in text.split("\r\n") if line.startswith("│")]
    if len(rank_lines) != 8:
        return None
    cells = {}
    cell = re.compile(r"(＿＿|[△▼◇◆☆★][王女聖騎塔兵])│")
    for rank, line in zip("87654321", rank_lines):
        found = cell.findall(line[1:25])
        if len(found) != 8 or len(line) < 25 or "│" in line[25:]:
            return None
        for f, c in zip("abcdefgh", found):
            cells[f + rank] = "" if c == "＿＿" else c
    return cells


class Session:
    """One X server and everything started on it, for a test class."""

    def __init__(self):
        self.processes = Processes()
        try:
            self.xvfb = Xvfb(self.processes)
        except BaseException:
            self.processes.close()
            raise
        self._dirs: list[Path] = []

    def launch(self, settings: bytes | None = None, processes: Processes | None = None,
               installed: Path | None = None, **start) -> Pelmo:
        directory = Path(tempfile.mkdtemp(prefix="pelmo-e2e-"))
        self._dirs.append(directory)
        return Pelmo(self.xvfb, processes or self.processes, directory, settings, installed).start(**start)

    def close(self) -> None:
        self.processes.close()
        for d in self._dirs:
            shutil.rmtree(d, ignore_errors=True)


class PelmoTestCase(unittest.TestCase):
    """One X server for the test class; one program, in a directory of its own, per launch."""

    @classmethod
    def setUpClass(cls):
        cls.session = Session()
        cls.addClassCleanup(cls.session.close)

    def launch(self, settings: bytes | None = None, installed: Path | None = None, **start) -> Pelmo:
        processes = Processes()
        self.addCleanup(processes.close)
        return self.session.launch(settings, processes, installed, **start)

    def assertActs(self, app: Pelmo, steps) -> None:
        """Runs (act, message) steps in order; each act must leave the title of its message."""
        for act, message in steps:
            result = app.do(act, framed(message))
            self.assertEqual(result.title, framed(message), f"after {act!r}")
            self.assertTrue(app.alive(), f"pelmo ended after {act!r}: {app.log()}")
