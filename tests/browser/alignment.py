"""Renders the copied diagram in headless Chromium and checks that it lines up.

The copy is read on message boards, so it is shown here as a board post shows it (the
text escaped, <br> for line ends, 16 px, a Japanese font, the page marked as Japanese),
in a <pre lang="ja">, and as the clipboard's text/html flavour. A script in the page
writes the box of every character into the page, and Chromium's --dump-dom hands it back.

    alignment.py DIAGRAM_SAMPLES [--screenshot FILE.png]

DIAGRAM_SAMPLES is the program that prints the writer's real output. Exits 77 (skipped)
only when Chromium or the fonts are missing and we are not root to install them.
"""

from __future__ import annotations

import argparse
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass
from pathlib import Path

SKIPPED = 77
FONT_SIZE = 16
# Proportional, monospaced, and proportional Latin with monospaced kana and kanji.
POST_FONTS = ("IPAPGothic", "IPAGothic", "Noto Sans CJK JP")
MONOSPACED_FONTS = ("IPAGothic",)
STYLES = ("none", "text", "html", "wide")
COLUMN_CHARS = set("│┼┬┴├┤┌┐└┘")
FILE_LETTERS = "abcdefgh"
COLUMN_TOLERANCE = 0.5
LETTER_TOLERANCE = 12.0
CHROMIUM_FLAGS = (
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
)

# Walks each sample in document order and records every character's box; a <br> and a
# line feed both end a line. The result goes into the page as JSON, for --dump-dom.
MEASURE_SCRIPT = """
const samples = [];
for (const sample of document.querySelectorAll('.sample')) {
  const lines = [[]];
  const walker = document.createTreeWalker(sample, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.nodeType === Node.ELEMENT_NODE) {
      if (node.tagName === 'BR') lines.push([]);
      continue;
    }
    const text = node.data;
    for (let i = 0; i < text.length; ) {
      const ch = String.fromCodePoint(text.codePointAt(i));
      if (ch === '\\n') { lines.push([]); i += 1; continue; }
      const range = document.createRange();
      range.setStart(node, i);
      range.setEnd(node, i + ch.length);
      const r = range.getBoundingClientRect();
      lines[lines.length - 1].push([ch, r.left, r.right]);
      i += ch.length;
    }
  }
  samples.push({name: sample.dataset.name, lines});
}
document.getElementById('result').textContent = JSON.stringify(samples);
"""


@dataclass
class Sample:
    name: str  # e.g. "post IPAPGothic wide"
    style: str
    monospaced: bool
    diagram: str  # the plain text the sample shows
    markup: str  # the sample's element


def missing_tools() -> list[str]:
    missing = [] if shutil.which("chromium") else ["chromium"]
    if not shutil.which("fc-list"):
        return missing + ["fontconfig"]
    for font in POST_FONTS:
        listed = subprocess.run(["fc-list", f":family={font}", "family"], capture_output=True, text=True).stdout
        if not listed.strip():
            missing.append(f"the font {font}")
    return missing


def writer_output(samples_program: str, style: str, flavour_html: bool = False) -> str:
    command = [samples_program, style] + (["--html"] if flavour_html else [])
    return subprocess.run(command, check=True, capture_output=True).stdout.decode("utf-8")


def post_markup(diagram: str) -> str:
    """The text as a message board shows a post: escaped, a <br> for each line end."""
    return "<br>".join(html.escape(line, quote=False) for line in diagram.split("\r\n"))


def make_samples(samples_program: str) -> list[Sample]:
    samples = []
    for style in STYLES:
        diagram = writer_output(samples_program, style)
        for font in POST_FONTS:
            name = f"post {font} {style}"
            samples.append(Sample(name, style, font in MONOSPACED_FONTS, diagram,
                                  f'<div class="sample" data-name="{name}" style="font-family: \'{font}\'; '
                                  f'font-size: {FONT_SIZE}px">{post_markup(diagram)}</div>'))
        name = f"pre {style}"
        samples.append(Sample(name, style, True, diagram,
                              f'<pre class="sample" data-name="{name}" lang="ja" style="font-size: {FONT_SIZE}px">'
                              f"{html.escape(diagram, quote=False)}</pre>"))
        # The flavour carries its own language and fonts: it sits in an English part of the page.
        name = f"text/html {style}"
        samples.append(Sample(name, style, True, diagram,
                              f'<div class="sample" data-name="{name}" lang="en" style="font-size: {FONT_SIZE}px">'
                              f"{writer_output(samples_program, style, flavour_html=True)}</div>"))
    return samples


def page(samples: list[Sample]) -> str:
    body = "\n".join(f"<h2>{s.name}</h2>\n{s.markup}" for s in samples)
    return (f'<!DOCTYPE html>\n<html lang="ja"><head><meta charset="utf-8"><title>diagrams</title>'
            f"<style>h2 {{ font: 12px sans-serif; margin: 16px 0 4px; }}</style></head><body>\n{body}\n"
            f'<pre id="result" lang="en"></pre>\n<script>{MEASURE_SCRIPT}</script>\n</body></html>\n')


def chromium(page_file: Path, *extra: str) -> str:
    with tempfile.TemporaryDirectory(prefix="pelmo-chromium-") as profile:
        done = subprocess.run(["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={profile}", "--window-size=1000,1000",
                               *extra, page_file.as_uri()],
                              capture_output=True, text=True, timeout=180)
    if done.returncode != 0:
        raise RuntimeError(f"chromium exited with {done.returncode}:\n{done.stderr[-2000:]}")
    return done.stdout


def measure(samples: list[Sample], screenshot: Path | None) -> dict[str, list[list[tuple[str, float, float]]]]:
    with tempfile.TemporaryDirectory(prefix="pelmo-page-") as folder:
        page_file = Path(folder) / "diagrams.html"
        page_file.write_text(page(samples), encoding="utf-8")
        dom = chromium(page_file, "--dump-dom")
        if screenshot:
            chromium(page_file, f"--screenshot={screenshot.resolve()}", "--window-size=1000,12000")
    found = re.search(r'<pre id="result" lang="en">(.*?)</pre>', dom, re.S)
    if not found or not found.group(1):
        raise RuntimeError("the page reported no measurements:\n" + dom[-2000:])
    return {s["name"]: s["lines"] for s in json.loads(html.unescape(found.group(1)))}


def board_columns(lines) -> list[list[float]]:
    """The left edge of each column character, line by line, over every line of the board."""
    return [[left for ch, left, _ in line if ch in COLUMN_CHARS] for line in lines
            if any(ch in COLUMN_CHARS for ch, _, _ in line)]


def file_centres(lines) -> list[float]:
    """The middle of each square of the first rank line, between its two separators."""
    rank = next(line for line in lines if line and line[0][0] == "│")
    bars = [(left, right) for ch, left, right in rank if ch == "│"]
    return [(bars[i][1] + bars[i + 1][0]) / 2 for i in range(8)]


def letter_centres(lines) -> list[float]:
    letters_line = next(line for line in lines if any(ch == "a" for ch, _, _ in line))
    letters = [(ch, (left + right) / 2) for ch, left, right in letters_line if ch.isascii() and ch.isalpha()]
    assert "".join(ch for ch, _ in letters) == FILE_LETTERS, letters
    return [centre for _, centre in letters]


class Alignment(unittest.TestCase):
    samples: list[Sample]
    boxes: dict

    @classmethod
    def setUpClass(cls):
        cls.samples = make_samples(SAMPLES_PROGRAM)
        cls.boxes = measure(cls.samples, SCREENSHOT)

    def lines(self, sample: Sample):
        lines = self.boxes[sample.name]
        shown = ["".join(ch for ch, _, _ in line) for line in lines]
        # <pre> drops the line end that closes the text; a post keeps it as an empty line.
        self.assertEqual(shown[:len(shown) - (shown[-1] == "")], sample.diagram.removesuffix("\r\n").split("\r\n"),
                         f"{sample.name}: the page shows the copy as written")
        return lines

    def test_every_board_column_stands_at_one_x(self):
        for sample in self.samples:
            with self.subTest(sample.name):
                columns = board_columns(self.lines(sample))
                self.assertEqual(len(columns), 17, "top, eight ranks, seven separators, bottom")
                for line in columns:
                    self.assertEqual(len(line), 9)
                for j, xs in enumerate(zip(*columns)):
                    self.assertLessEqual(max(xs) - min(xs), COLUMN_TOLERANCE,
                                         f"column {j} spreads over {min(xs):.2f}..{max(xs):.2f} px")

    def check_letters_over_files(self, style: str, monospaced_only: bool):
        for sample in self.samples:
            if sample.style != style or (monospaced_only and not sample.monospaced):
                continue
            with self.subTest(sample.name):
                lines = self.lines(sample)
                for letter, centre, file_centre in zip(FILE_LETTERS, letter_centres(lines), file_centres(lines)):
                    self.assertLessEqual(abs(centre - file_centre), LETTER_TOLERANCE,
                                         f"{letter} at {centre:.1f} px, its file at {file_centre:.1f} px")

    def test_fullwidth_letters_stand_over_their_files_in_every_font(self):
        self.check_letters_over_files("wide", monospaced_only=False)

    def test_text_letters_stand_over_their_files_in_monospaced_fonts(self):
        self.check_letters_over_files("text", monospaced_only=True)

    def test_each_setting_is_measured_with_every_style(self):
        names = {s.name for s in self.samples}
        for style in STYLES:
            for setting in [f"post {font}" for font in POST_FONTS] + ["pre", "text/html"]:
                self.assertIn(f"{setting} {style}", names)
                self.assertIn(f"{setting} {style}", self.boxes)


def main() -> int:
    global SAMPLES_PROGRAM, SCREENSHOT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("samples_program")
    parser.add_argument("--screenshot", type=Path, help="also save the rendered page as this PNG")
    args = parser.parse_args()
    SAMPLES_PROGRAM, SCREENSHOT = args.samples_program, args.screenshot

    missing = missing_tools()
    if missing:
        message = f"browser test: missing {', '.join(missing)} (scripts/deps.sh installs them)"
        if os.geteuid() != 0:
            print(f"SKIPPED {message}; run scripts/deps.sh as root", flush=True)
            return SKIPPED
        print(message, file=sys.stderr)
        return 1
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(Alignment))
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


SAMPLES_PROGRAM = ""
SCREENSHOT: Path | None = None

if __name__ == "__main__":
    sys.exit(main())
