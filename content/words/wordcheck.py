#!/usr/bin/env python3
"""wordcheck.py [SOURCE...]: checks that every word of the word sources is spelt as German
dictionaries spell it, capitals included, and that every wrong form of the shipped D2 and D3
word files is a misspelling.

A word passes when `hunspell -d de_DE` accepts it or wngerman's list
(/usr/share/dict/ngerman) holds it; otherwise only when allow.txt names it with a reason.
A row's first field is the word checked (the further fields of D2 and D3 rows are wrong on
purpose). allow.txt holds a word and its reason per line; an entry without a reason, one
that a dictionary accepts after all, or one that no source uses fails too, so the list
stays short and true. Without SOURCE arguments every source in sources/ is checked, and
every further field of the D2 and D3 word files in content/shipped must be rejected by
hunspell and missing from wngerman's list.
Needs hunspell, hunspell-de-de and wngerman.
"""

import glob
import os
import sys

import wordgen
from dictionary import NGERMAN, Missing, hunspell_rejects

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.join(HERE, "..", "shipped")


def source_words(paths):
    """word -> "source:line" of its first use; the form faults of the sources."""
    words = {}
    faults = []
    for path in paths:
        src = wordgen.read_source(path, wordgen.is_levelset_source(path))
        faults += src.faults
        for line, _, fields in src.rows:
            words.setdefault(fields[0], "%s:%d" % (os.path.relpath(path, HERE), line))
    return words, faults


def read_allow(path):
    """word -> reason; faults of the form."""
    allow = {}
    faults = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.strip()
            if not text or text.startswith("#"):
                continue
            word, _, reason = text.partition(" ")
            if not reason.strip():
                faults.append("allow.txt:%d: %r has no reason" % (number, word))
            allow[word] = reason.strip()
    return allow, faults


def shipped_forms():
    """form -> "file:line" of its first use, over the shipped D2 and D3 word files."""
    forms = {}
    for compat in sorted(glob.glob(os.path.join(SHIPPED, "*", "_compat.txt"))):
        folder = os.path.dirname(compat)
        with open(compat, "rb") as f:
            marker = f.read()
        if b"#D2#" not in marker and b"#D3#" not in marker:
            continue
        for path in sorted(glob.glob(os.path.join(folder, "woerter*.txt"))):
            with open(path, "rb") as f:
                lines = f.read().decode("cp1252").split("\r\n")
            for number, line in enumerate(lines, 1):
                for form in line.split(",")[1:]:
                    forms.setdefault(form, "%s:%d" % (os.path.relpath(path, SHIPPED), number))
    return forms


def main(argv):
    paths = argv[1:] or sorted(glob.glob(os.path.join(HERE, "sources", "*.txt")))
    words, faults = source_words(paths)
    allow, allow_faults = read_allow(os.path.join(HERE, "allow.txt"))
    faults += allow_faults
    try:
        with open(NGERMAN, encoding="utf-8") as f:
            ngerman = set(f.read().split("\n"))
        forms = shipped_forms() if not argv[1:] else {}
        rejected = hunspell_rejects(sorted(set(words) | set(allow) | set(forms)))
    except (OSError, Missing) as e:
        print("wordcheck: the dictionaries are missing (hunspell, hunspell-de-de, wngerman): %s" % e)
        return 1
    known = lambda w: w not in rejected or w in ngerman
    for word, where in sorted(words.items(), key=lambda kv: kv[1]):
        if not known(word) and word not in allow:
            faults.append("%s: %r is in no dictionary and not in allow.txt" % (where, word))
    for form, where in sorted(forms.items(), key=lambda kv: kv[1]):
        if form not in rejected or form in ngerman:
            faults.append("%s: the wrong form %r is a word of a dictionary" % (where, form))
    for word in sorted(allow):
        if known(word):
            faults.append("allow.txt: %r is known to a dictionary; remove it" % word)
        elif word not in words and not argv[1:]:
            faults.append("allow.txt: %r is used by no source; remove it" % word)
    for text in faults:
        print(text)
    allowed = sum(1 for w in words if w in allow)
    print("wordcheck: %d words, %d by the allow list, %d wrong forms, %d faults" %
          (len(words), allowed, len(forms), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
