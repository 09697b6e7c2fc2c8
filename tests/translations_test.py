"""The English translation covers every text the window can show.

lupdate lists the texts marked in the window's sources afresh; each must stand in the
committed translations/pelmo_en.ts with an English text (every plural form of it), holding
the same %-placeholders, and the file holds nothing that the sources no longer mark.

Usage: translations_test.py LUPDATE TS_FILE SOURCE_DIR...
"""
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(ts):
    """(context, source) -> list of translations (one, or one per plural form); None if unfinished."""
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") in ("unfinished", "obsolete", "vanished"):
                texts = None
            elif message.get("numerus") == "yes":
                texts = [form.text or "" for form in translation.iter("numerusform")]
            else:
                texts = [translation.text or ""]
            found[(name, message.findtext("source"))] = texts
    return found


def placeholders(text):
    return sorted(set(re.findall(r"%(?:n|\d+)", text)))


class EnglishCoversEveryText(unittest.TestCase):
    lupdate, ts_file, sources = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]

    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as scratch:
            fresh = Path(scratch) / "fresh.ts"
            subprocess.run([cls.lupdate, "-silent", "-locations", "none", "-source-language", "ja",
                            "-target-language", "en", *cls.sources, "-ts", str(fresh)], check=True)
            cls.marked = messages(fresh)
        cls.committed = messages(cls.ts_file)

    def test_the_sources_mark_texts(self):
        self.assertGreater(len(self.marked), 50)

    def test_every_marked_text_has_english(self):
        for key in self.marked:
            with self.subTest(context=key[0], source=key[1]):
                texts = self.committed.get(key)
                self.assertIsNotNone(texts, "no finished translation")
                self.assertTrue(texts and all(t.strip() for t in texts), "empty translation")
                for text in texts:
                    self.assertEqual(placeholders(text), placeholders(key[1]), text)

    def test_nothing_translated_that_is_not_marked(self):
        self.assertEqual(sorted(set(self.committed) - set(self.marked)), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
