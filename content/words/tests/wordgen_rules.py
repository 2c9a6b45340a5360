#!/usr/bin/env python3
"""The rules wordgen.py holds the word sources to, and the bytes it writes."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
WORDGEN = os.path.join(HERE, "..", "wordgen.py")

# A level set of two rows a level, every level three to five letters.
LEVELS = "".join("@level %d 3-5\n" % n for n in range(1, 13))
GOOD_ROWS = "".join("%d %s\n%d %s\n" % (n, a, n, b) for n, (a, b) in enumerate(
    [("Ast", "Bär"), ("Ofen", "Igel"), ("Hund", "Maus"), ("Fuß", "Tür"), ("Haus", "Nest"), ("Brot", "Ente"),
     ("Eis", "Uhr"), ("Tal", "Rad"), ("Ball", "Bett"), ("Hase", "Rose"), ("Ziel", "Ohr"), ("Öl-Ei", "Ärger")], 1))
HEAD = "@name Übungswörter\n@edition D1\n@count 2-3\n"


def read_bytes(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def run(case, mode, text, *extra, name="levels900.txt"):
    """wordgen's exit status, its error text and the folder it wrote (removed after the test)."""
    tmp = tempfile.TemporaryDirectory()
    case.addCleanup(tmp.cleanup)
    work = tmp.name
    src = os.path.join(work, name)
    with open(src, "w", encoding="utf-8") as f:
        f.write(text)
    out = os.path.join(work, "out")
    p = subprocess.run([sys.executable, WORDGEN, mode, src, out, *extra], capture_output=True, text=True)
    return p.returncode, p.stderr, out


class LevelSets(unittest.TestCase):
    def test_broken_sources_write_nothing(self):
        cases = [
            ("a word of twelve letters", HEAD + LEVELS.replace("@level 1 3-5", "@level 1 3-12") +
             GOOD_ROWS.replace("1 Ast", "1 Zwölfbuchsta"), "has 12 letters, not 2-11"),
            ("a letter outside the sheets", HEAD + LEVELS + GOOD_ROWS.replace("1 Ast", "1 Ästé"), "outside the glyph sheets: é"),
            ("a blank would split the row", HEAD + LEVELS + GOOD_ROWS.replace("1 Ast", "1 Ast Ei"), "one word, not 2 fields"),
            ("a word twice in any case", HEAD + LEVELS + GOOD_ROWS.replace("2 Igel", "2 ast"), "'ast' stands already"),
            ("a word too long for its level", HEAD + LEVELS + GOOD_ROWS.replace("1 Ast", "1 Ameise"), "level 1 takes 3-5"),
            ("too few rows in a level", HEAD + LEVELS + GOOD_ROWS.replace("12 Ärger\n", ""), "level 12 has 1 rows, not 2-3"),
            ("a level not declared", HEAD + LEVELS.replace("@level 12 3-5\n", "") + GOOD_ROWS, "must name levels 1-12"),
            ("no edition", HEAD.replace("D1", "D9") + LEVELS + GOOD_ROWS, "no known @edition"),
            ("a name too long", HEAD.replace("Übungswörter", "Übungswörter für die vierte Klasse") + LEVELS + GOOD_ROWS,
             "longer than 29"),
            ("a mirror-letter set", HEAD + "@mirror bdpqnu 2\n" + LEVELS + GOOD_ROWS, "'Ast' holds fewer than 2 of bdpqnu"),
        ]
        for what, text, fault in cases:
            with self.subTest(what):
                status, err, out = run(self, "levelset", text)
                self.assertEqual(status, 1, err)
                self.assertIn(fault, err)
                self.assertFalse(os.path.exists(out))

    def test_writes_windows_1252_with_cr_lf(self):
        status, err, out = run(self, "levelset", HEAD + LEVELS + GOOD_ROWS)
        self.assertEqual(status, 0, err)
        files = sorted(os.listdir(out))
        self.assertEqual(files, ["_compat.txt", "_name.txt"] + ["woerter%02d.txt" % n for n in range(1, 13)])
        read = lambda n: read_bytes(out, n)
        self.assertEqual(read("_compat.txt"), b"#D1#\r\n")
        self.assertEqual(read("_name.txt"), "Übungswörter\r\n".encode("cp1252"))
        self.assertEqual(read("woerter04.txt"), "Fuß\r\nTür\r\n".encode("cp1252"))
        self.assertEqual(read("woerter12.txt"), "Öl-Ei\r\nÄrger\r\n".encode("cp1252"))

    def test_template_has_no_name(self):
        status, err, out = run(self, "levelset", HEAD + LEVELS + GOOD_ROWS, "--no-name")
        self.assertEqual(status, 0, err)
        self.assertFalse(os.path.exists(os.path.join(out, "_name.txt")))
        self.assertTrue(os.path.exists(os.path.join(out, "woerter01.txt")))


class WordSets(unittest.TestCase):
    def test_word_set_files(self):
        status, err, out = run(self, "wordset", "@name Körper\n@edition D1\nKopf\nFuß\n", name="wortset900.txt")
        self.assertEqual(status, 0, err)
        read = lambda n: read_bytes(out, n)
        self.assertEqual(read("_compat.txt"), b"#D1#\r\n")
        self.assertEqual(read("_name.txt"), "Körper".encode("cp1252"))   # taken whole as the name
        self.assertEqual(read("woerter.txt"), "Kopf\r\nFuß\r\n".encode("cp1252"))

    def test_word_set_has_no_levels(self):
        status, err, _ = run(self, "wordset", "@name Körper\n@edition D1\n@level 1 2-3\nKopf\n", name="wortset900.txt")
        self.assertEqual(status, 1)
        self.assertIn("a word set has no levels", err)


if __name__ == "__main__":
    unittest.main()
