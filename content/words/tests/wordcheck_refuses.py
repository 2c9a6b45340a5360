#!/usr/bin/env python3
"""The word check against lists that shipped once: every word and wrong form that a review
found unfit must be refused (tests/old holds those lists' word files as they shipped), and
the check's own lists must hold their reasons. Needs the dictionaries of wordcheck.py."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import dictionary  # noqa: E402
import wordcheck  # noqa: E402

OLD = os.path.join(HERE, "old")

# Wrong forms that are real words: second readings of a row's word, imperatives and
# interjections written as a noun's small form, obscure words, a crude association.
REAL_FORMS = ["Kiffer", "rahmen", "Ramen", "rat", "Rosse", "Diner", "Dinner", "fisch", "bad", "bau", "buch",
              "spaß", "reis", "salz", "ei", "Torr", "Trappe", "Fiber", "Ais", "Mucke", "Mamma", "Spint", "Baume",
              "Kackao"]
# Correct words that a child of six to ten does not know or should not meet.
UNFIT_WORDS = ["Sandbagger", "Budenzauber", "Bretterbude", "Bodenbrett", "Unterboden", "Doppelbogen",
               "Schneebrett", "Bündnis", "Kundschaft", "Bedeckung", "Schwanensee", "Nebelschwaden", "Bandwurm",
               "Sau", "Pappnase"]


class OldLists(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        _, forms, faults = wordcheck.check([], OLD, whole=False)
        cls.forms = {form for form, _ in forms}
        cls.refused = {}
        for word, text in faults:
            cls.refused.setdefault(word, text)

    def test_every_real_word_among_the_wrong_forms_is_refused(self):
        for form in REAL_FORMS:
            with self.subTest(form):
                self.assertIn(form, self.forms)          # the old lists did hold it
                self.assertIn(form, self.refused)

    def test_every_unfit_word_is_refused(self):
        for word in UNFIT_WORDS:
            with self.subTest(word):
                self.assertIn(word, self.refused)
                self.assertIn("deny.txt", self.refused[word])


class Rules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dictionary = dictionary.Dictionary()

    def test_a_small_form_is_refused_when_it_or_it_with_en_or_n_is_a_word(self):
        cases = [("bau", "Bau", True), ("salz", "Salz", True), ("nebel", "Nebel", True),
                 ("brot", "Brot", False), ("hund", "Hund", False)]
        for form, word, refused in cases:
            with self.subTest(form):
                self.assertEqual(self.dictionary.refusal(form, word) is not None, refused)

    def test_deny_patterns_leave_harmless_words_alone(self):
        for word in ("Waffel", "gleiche", "trotzig", "sauber", "Meerschweinchen", "Biene", "Marschmusik"):
            with self.subTest(word):
                self.assertIsNone(dictionary.denied(word, self.dictionary.deny))

    def test_the_lists_hold_reasons_and_topics(self):
        for name in ("allow.txt", "allow_forms.txt", "known.txt"):
            _, faults = dictionary.read_reasons(os.path.join(HERE, "..", name))
            self.assertEqual(faults, [], name)
        _, faults = dictionary.read_deny()
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main()
