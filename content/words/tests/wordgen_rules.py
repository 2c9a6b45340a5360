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


def run(case, mode, text, *extra, name="levels900.txt", known=(), readings=()):
    """wordgen's exit status, its error text and the folder it wrote (removed after the test).
    known: the words of the dictionary that the D2 and D3 forms are checked against;
    readings: the words besides the set's own that D2 may accept as another reading."""
    tmp = tempfile.TemporaryDirectory()
    case.addCleanup(tmp.cleanup)
    work = tmp.name
    src = os.path.join(work, name)
    with open(src, "w", encoding="utf-8") as f:
        f.write(text)
    words = os.path.join(work, "known.txt")
    with open(words, "w", encoding="utf-8") as f:
        f.write("".join(w + "\n" for w in known))
    fit = os.path.join(work, "readings.txt")
    with open(fit, "w", encoding="utf-8") as f:
        f.write("".join(w + " a word of the test\n" for w in readings))
    out = os.path.join(work, "out")
    env = dict(os.environ, WORDGEN_KNOWN=words, WORDGEN_READINGS=fit)
    p = subprocess.run([sys.executable, WORDGEN, mode, src, out, *extra], capture_output=True, text=True, env=env)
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
            ("a word outside its level's theme", HEAD + "@theme 1 ä ^As t$\n@theme 2 ie\n" + LEVELS + GOOD_ROWS,
             "'Ofen' holds none of level 2's theme: ie"),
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


# A D2 level set: "Hund" at level 1 whose only form has a reading, "Wand" whose form without
# one wins, "Kind" whose small form the dictionary knows; the other levels a noun written small.
D2_HEAD = "@name Fehler\n@edition D2\n@count 1-2\n" + "".join("@level %d 3-5\n" % n for n in range(1, 13)) + \
    "@rules * klein\n@rules 1 dt\n@rules 2 klein dt\n@rules 3 klein dt\n"
D2_ROWS = "1 Hund\n2 Wand\n3 Kind\n" + "".join("%d %s\n" % (n, w) for n, w in enumerate(
    ["Rose", "Ofen", "Igel", "Mond", "Nase", "Tal", "Zaun", "Ente", "Uhr"], 4))
D2_KNOWN = ["Bunt", "Wart", "kind"]


class Forms(unittest.TestCase):
    def test_d2_forms_and_exceptions(self):
        status, err, out = run(self, "levelset", D2_HEAD + D2_ROWS, known=D2_KNOWN, readings=["Bunt"])
        self.assertEqual(status, 0, err)
        read = lambda n: read_bytes(out, n).decode("cp1252")
        self.assertEqual(read("_compat.txt"), "#D2#\r\n")
        self.assertEqual(read("woerter01.txt"), "Hund,Hunt\r\n")     # Hunt reads as Bunt, but is all there is
        self.assertEqual(read("woerter02.txt"), "Wand,wand\r\n")     # Want reads as Wart: left out
        self.assertEqual(read("woerter03.txt"), "Kind,Kint\r\n")     # kind is a word of the dictionary
        self.assertEqual(read("woerter12.txt"), "Uhr,uhr\r\n")
        self.assertEqual(read("ausnahmen.txt"), "Hund Hunt Bunt\r\n")

    def test_d2_accepts_only_fit_readings(self):
        # Hunt reads as Bunt and Hurt; only a reading of readings.txt or a word of the set
        # is an exception, a click that makes another counts as an error.
        cases = [(D2_ROWS, [], ""), (D2_ROWS, ["Bunt"], "Hund Hunt Bunt\r\n"),
                 (D2_ROWS, ["Bunt", "Hurt"], "Hund Hunt Bunt\r\nHund Hunt Hurt\r\n"),
                 (D2_ROWS.replace("4 Rose", "4 Bunt"), [], "Hund Hunt Bunt\r\n")]
        for rows, readings, lines in cases:
            with self.subTest(readings=readings, rows=rows.split()[6]):
                status, err, out = run(self, "levelset", D2_HEAD + rows, known=D2_KNOWN + ["Hurt"], readings=readings)
                self.assertEqual(status, 0, err)
                self.assertEqual(read_bytes(out, "woerter01.txt").decode("cp1252"), "Hund,Hunt\r\n")
                self.assertEqual(read_bytes(out, "ausnahmen.txt").decode("cp1252"), lines)

    def test_d2_prefers_a_form_whose_readings_are_all_fit(self):
        # hund reads as hand, no fit word; Hunt as Bunt, a fit one: Hunt is taken though
        # the small noun comes first by rank.
        text = D2_HEAD.replace("@rules 1 dt\n", "@rules 1 klein dt\n") + D2_ROWS
        status, err, out = run(self, "levelset", text, known=D2_KNOWN + ["hand"], readings=["Bunt"])
        self.assertEqual(status, 0, err)
        self.assertEqual(read_bytes(out, "woerter01.txt").decode("cp1252"), "Hund,Hunt\r\n")
        self.assertEqual(read_bytes(out, "ausnahmen.txt").decode("cp1252"), "Hund Hunt Bunt\r\n")

    def test_d2_never_shows_a_form_that_reads_as_a_word_of_the_deny_list(self):
        # axt reads as amt, a word of deny.txt, also as Amt written small: Axt keeps no form.
        for known in ("amt", "Amt"):
            with self.subTest(known):
                status, err, out = run(self, "levelset", D2_HEAD + D2_ROWS.replace("5 Ofen", "5 Axt"),
                                       known=D2_KNOWN + [known], readings=[known])
                self.assertEqual(status, 1, err)
                self.assertIn("'Axt': 0 wrong forms survive", err)

    def test_a_d2_word_set_takes_no_form_with_a_fit_reading(self):
        # A word set has no exceptions: Hunt, which reads as the fit word Bunt, would count
        # a right click as an error wherever its row is inserted; an unfit reading leaves it.
        for readings, out_row in (([], "Hund,Hunt"), (["Bunt"], None)):
            with self.subTest(readings):
                status, err, out = run(self, "wordset", "@name G\n@edition D2\n@rules * dt\nHund\nWand\n",
                                       name="wortset900.txt", known=D2_KNOWN, readings=readings)
                if out_row is None:
                    self.assertEqual(status, 1, err)
                    self.assertIn("'Hund': 0 wrong forms survive", err)
                else:
                    self.assertEqual(status, 0, err)
                    self.assertEqual(read_bytes(out, "woerter.txt").decode("cp1252").split("\r\n")[0], out_row)

    def test_d3_rules_of_the_ending_er_ai_and_a_final_st(self):
        text = "@name G\n@edition D3\n@forms * 2-3\nWinter\nMai\nAugust\nKaiser\n"
        status, err, out = run(self, "wordset", text, name="wortset900.txt", known=["wintern"])
        self.assertEqual(status, 0, err)
        self.assertEqual(read_bytes(out, "woerter.txt").decode("cp1252"),
                         "Winter,Winta,Wintr\r\nMai,mai,Mei\r\nAugust,august,Augus,Auguß\r\n"
                         "Kaiser,kaiser,Keiser,Kaisa\r\n")

    def test_d3_spellings_singles_first_then_two_errors(self):
        text = "@name Gruppen\n@edition D3\n@rules * klein doppelt ii einfach\n@forms * 2-2\nTiger\nKissen\n"
        status, err, out = run(self, "wordset", text, name="wortset900.txt", known=["Tiger", "Kissen", "tiger", "kissen"])
        self.assertEqual(status, 0, err)
        # tiger and kissen are known; Kisen then Kiesen, the second with two errors.
        self.assertEqual(read_bytes(out, "woerter.txt").decode("cp1252"), "Tiger,Tigger,Tieger\r\nKissen,Kisen,Kiesen\r\n")
        self.assertFalse(os.path.exists(os.path.join(out, "ausnahmen.txt")))

    def test_a_small_form_that_reads_as_a_verb_is_refused(self):
        # "hund" with "en" is a word of the dictionary: a pupil reads "hund" as that verb's
        # imperative; "Hunt" stays.
        for known, row in ((["Wart"], "Hund,hund,Hunt"), (["Wart", "hunden"], "Hund,Hunt")):
            with self.subTest(known):
                status, err, out = run(self, "wordset", "@name G\n@edition D2\n@rules * klein dt\nHund\n",
                                       name="wortset900.txt", known=known)
                self.assertEqual(status, 0, err)
                self.assertEqual(read_bytes(out, "woerter.txt").decode("cp1252"), row + "\r\n")

    def test_a_form_that_is_a_word_once_its_first_letters_case_flips_is_refused(self):
        # Hunt is hunt with a capital; hund is its own word Hund written small.
        status, err, out = run(self, "wordset", "@name G\n@edition D2\n@rules * klein dt\nHund\n",
                               name="wortset900.txt", known=["Wart", "hunt"])
        self.assertEqual(status, 0, err)
        self.assertEqual(read_bytes(out, "woerter.txt").decode("cp1252"), "Hund,hund\r\n")

    def test_a_form_of_the_deny_list_is_refused(self):
        # Kakao with its k doubled reads as a crude word: only one spelling is left.
        text = "@name G\n@edition D3\n@rules * klein doppelt\n@forms * 2-2\nKakao\n"
        status, err, _ = run(self, "wordset", text, name="wortset900.txt")
        self.assertEqual(status, 1, err)
        self.assertIn("'Kakao': 1 wrong forms survive", err)

    def test_broken_rows_write_nothing(self):
        cases = [
            ("a D2 rule that drops a letter", "levelset", D2_HEAD + "@rules 5 einfach\n" + D2_ROWS,
             "change one letter"),
            ("no form survives", "levelset", D2_HEAD + D2_ROWS.replace("Uhr", "Hut"), "'Hut': 0 wrong forms survive"),
            ("a form written in the source", "levelset", D2_HEAD + D2_ROWS.replace("1 Hund", "1 Hund Hunt"),
             "its word alone, not 2 fields"),
            ("an unknown rule", "levelset", D2_HEAD + "@rules 4 falsch\n" + D2_ROWS, "unknown error rules: falsch"),
            ("a D3 word too long for the field", "wordset",
             "@name G\n@edition D3\n@rules * klein einfach\nSonnenblumenkern\n", "not 2-12"),
        ]
        for what, mode, text, fault in cases:
            with self.subTest(what):
                status, err, out = run(self, mode, text, known=D2_KNOWN + ["hut"])
                self.assertEqual(status, 1, err)
                self.assertIn(fault, err)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
