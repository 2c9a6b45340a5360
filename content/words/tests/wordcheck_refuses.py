#!/usr/bin/env python3
"""The word check against lists that shipped once: every word, wrong form and accepted D2
reading that a review found unfit must be refused (tests/old and tests/old2 hold the word
files and exception lists as they shipped before the first and the second review, tests/old3
before the third), and the check's own lists must hold their reasons. Needs the dictionaries of wordcheck.py."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import dictionary  # noqa: E402
import wordcheck  # noqa: E402

OLD = os.path.join(HERE, "old")
OLD2 = os.path.join(HERE, "old2")
OLD3 = os.path.join(HERE, "old3")

# Wrong forms that are real words: second readings of a row's word, imperatives and
# interjections written as a noun's small form, obscure words, a crude association.
REAL_FORMS = ["Kiffer", "rahmen", "Ramen", "rat", "Rosse", "Diner", "Dinner", "fisch", "bad", "bau", "buch",
              "spaß", "reis", "salz", "ei", "Torr", "Trappe", "Fiber", "Ais", "Mucke", "Mamma", "Spint", "Baume",
              "Kackao"]
# Correct words that a child of six to ten does not know or should not meet.
UNFIT_WORDS = ["Sandbagger", "Budenzauber", "Bretterbude", "Bodenbrett", "Unterboden", "Doppelbogen",
               "Schneebrett", "Bündnis", "Kundschaft", "Bedeckung", "Schwanensee", "Nebelschwaden", "Bandwurm",
               "Sau", "Pappnase"]


# The second review. Wrong forms that are words: a verb's stem written small, names and rare
# words that no dictionary held.
REAL_FORMS2 = ["schnall", "schiff", "mahn", "käse", "gurke", "Haffen", "Kiesen", "Spas", "Dosse", "Kehler", "Merz"]
# Readings that D2 accepted and showed as the solution: no words, foreign, old spellings,
# words of no child's reading.
READINGS2 = ["nackt", "Erd", "many", "tod", "kill", "soff", "biß", "Mrd", "Kelp", "krengen", "spannest"]
UNFIT_WORDS2 = ["abbinden", "Lindwurm", "Quittung", "Bedeutung", "Verbindung", "Kindheit", "Rundreise"]


# The third review. Wrong forms that are names children know or words once their first
# letter's case flips, and forms that read as a rude word.
REAL_FORMS3 = ["Walt", "Bieber", "kahn", "widder", "wahlen", "bosse"]
RUDE_FORMS3 = ["Pupe", "Babypupe", "Pupenwagen", "Pupenbühne", "Pupenbüne"]
# A D2 form that a click at another place makes a word of deny.txt ("mond": "mord").
DENIED_READINGS3 = ["mond"]
# D2 word sets: forms whose click at another place makes a fit word, and no exception can
# go with a word set (the level editor inserts its rows into any set).
UNTAKEN_READINGS3 = {"Kase": "Hase", "kleber": "kleben", "satz": "satt", "baum": "baut", "Aiche": "Asche",
                     "Graß": "Gruß", "Näbel": "Nägel", "kald": "bald", "hase": "habe", "schaf": "schau",
                     "wal": "war", "kanne": "kenne", "kuchen": "kochen", "rose": "rote", "sand": "sind",
                     "tal": "tat", "tanne": "tanze"}
UNFIT_WORDS3 = ["Kampf", "Luxus", "Bund", "Diener", "bedeuten", "blenden", "Linde", "Holunder", "Bündel",
                "pudern", "Quitte", "Riemen", "Pendeluhr"]


def refusals(folder):
    """The forms of the word files in folder, the readings of their exceptions, and the
    check's first fault for each word, form or reading."""
    _, forms, exceptions, faults = wordcheck.check([], folder, whole=False)
    refused = {}
    for word, text in faults:
        refused.setdefault(word, text)
    return {form for form, _ in forms}, {fields[-1] for _, _, fields in exceptions}, refused


class Review:
    """The tests of one review's lists: FOLDER as they shipped, REAL_FORMS the wrong forms
    there that are words, UNFIT_WORDS the correct words a child should not meet."""
    FOLDER, REAL_FORMS, UNFIT_WORDS = None, [], []

    @classmethod
    def setUpClass(cls):
        cls.forms, cls.readings, cls.refused = refusals(cls.FOLDER)

    def test_every_real_word_among_the_wrong_forms_is_refused(self):
        for form in self.REAL_FORMS:
            with self.subTest(form):
                self.assertIn(form, self.forms)          # the old lists did hold it
                self.assertIn(form, self.refused)

    def test_every_unfit_word_is_refused(self):
        for word in self.UNFIT_WORDS:
            with self.subTest(word):
                self.assertIn(word, self.refused)
                self.assertIn("deny.txt", self.refused[word])


class OldLists(Review, unittest.TestCase):
    FOLDER, REAL_FORMS, UNFIT_WORDS = OLD, REAL_FORMS, UNFIT_WORDS


class SecondReview(Review, unittest.TestCase):
    FOLDER, REAL_FORMS, UNFIT_WORDS = OLD2, REAL_FORMS2, UNFIT_WORDS2

    def test_every_accepted_reading_that_is_no_fit_word_is_refused(self):
        for reading in READINGS2:
            with self.subTest(reading):
                self.assertIn(reading, self.readings)    # D2 accepted it then
                self.assertIn(reading, self.refused)
                self.assertIn("accepts %r" % reading, self.refused[reading])

    def test_fit_readings_pass(self):
        for reading in ("bunt", "oben", "nicht", "arm"):
            with self.subTest(reading):
                self.assertIn(reading, self.readings)
                self.assertNotIn(reading, self.refused)


class ThirdReview(Review, unittest.TestCase):
    FOLDER, REAL_FORMS, UNFIT_WORDS = OLD3, REAL_FORMS3, UNFIT_WORDS3

    def refused_for(self, form, why):
        self.assertIn(form, self.forms)              # the old lists did hold it
        self.assertIn(form, self.refused)
        self.assertIn(why, self.refused[form])

    def test_a_form_that_reads_as_a_rude_word_is_refused(self):
        for form in RUDE_FORMS3:
            with self.subTest(form):
                self.refused_for(form, "deny.txt")

    def test_a_d2_form_whose_click_makes_a_denied_word_is_refused(self):
        for form in DENIED_READINGS3:
            with self.subTest(form):
                self.refused_for(form, "becomes a word of deny.txt")

    def test_a_word_sets_form_whose_click_makes_a_fit_word_is_refused(self):
        for form, reading in UNTAKEN_READINGS3.items():
            with self.subTest(form):
                self.refused_for(form, "a click that makes %r" % reading)


class Rules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dictionary = dictionary.Dictionary()

    def test_a_small_form_is_refused_when_it_reads_as_a_word_or_a_verbs_stem(self):
        # A noun written small: the small form, or it with "en" or "n", is a word. Any small
        # form: it with "en" and "e" are words (a verb's stem), or it ends in e, el, er and
        # with "n" is a word. The row's own word is no other reading (mitt: mitten). A form
        # that is a word once its first letter's case flips reads as that word (kahn: Kahn).
        cases = [("bau", "Bau", True), ("salz", "Salz", True), ("nebel", "Nebel", True),
                 ("brot", "Brot", False), ("hund", "Hund", False), ("käse", "Käse", True),
                 ("schnall", "schnell", True), ("mahn", "man", True), ("schiff", "schief", True),
                 ("mitt", "mitten", False), ("unt", "und", False), ("Bihne", "Biene", False),
                 ("kahn", "kann", True), ("widder", "wieder", True), ("dan", "dann", True)]
        for form, word, refused in cases:
            with self.subTest(form):
                self.assertEqual(self.dictionary.refusal(form, word) is not None, refused)

    def test_deny_patterns_leave_harmless_words_alone(self):
        for word in ("Waffel", "gleiche", "trotzig", "sauber", "Meerschweinchen", "Biene", "Marschmusik"):
            with self.subTest(word):
                self.assertIsNone(dictionary.denied(word, self.dictionary.deny))

    def test_the_lists_hold_reasons_and_topics(self):
        for name in ("allow.txt", "allow_forms.txt", "known.txt", "readings.txt"):
            _, faults = dictionary.read_reasons(os.path.join(HERE, "..", name))
            self.assertEqual(faults, [], name)
        _, faults = dictionary.read_deny()
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main()
