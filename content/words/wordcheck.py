#!/usr/bin/env python3
"""wordcheck.py [--shipped DIR] [SOURCE...]: checks the words of the word sources and of
the shipped word files.

Every word (a source's row, a shipped row's first field) must be spelt as the German
dictionaries spell it, capitals included: hunspell de_DE accepts it or wngerman's list holds
it, or allow.txt names it with the reason it is right. No word may match deny.txt (topics a
child of six to ten should not meet, and words such a child does not know). Every further
field of a D2 or D3 row is a wrong form and must not be a word of any dictionary
(dictionary.py: hunspell, wngerman, the full-form lexicons, Ding, known.txt), nor the row's
word in other capitals when the small form, or it with "en" or "n", is a word, nor match
deny.txt; allow_forms.txt lets a form that a dictionary knows pass with the reason why a
pupil cannot read it as a word. Every line "word form reading" of a D2 set's
"ausnahmen.txt" must name a row's word and one of its forms, a reading one letter from the
form at another place than its wrong one, and that reading must be a fit word: spelt as
the correct words are, matching no entry of deny.txt and a word of the sources or of
readings.txt (D2 shows it as the solution). No D2 form may become a word of deny.txt when a
pupil changes a letter at another place than its wrong one (its first letter in either
case: "mond" gives "mord"), and every fit word such a change makes must be taken by a line
of the set's "ausnahmen.txt", else the right click counts as an error; a word set has no
such file (the level editor inserts its rows into any set), so its forms make none.

The lists' entries must hold their reason and be needed: an allow.txt word that a dictionary
knows or no source uses, an allow_forms.txt form that no dictionary knows or no word file
uses, a readings.txt word that is a word of the sources already or that no exception uses,
is a fault too, so the lists stay short and true.

Without arguments every source in sources/ and the word files of content/shipped are
checked; --shipped checks the word files of another program folder (and no sources unless
named). Needs hunspell, hunspell-de-de, wngerman and trans-de-en.
"""

import glob
import os
import sys

import wordgen
from dictionary import ALLOW_FORMS, READINGS, Dictionary, Missing, denied, read_reasons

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


def shipped_rows(shipped):
    """[(where, edition marker, fields)] of every word file of a program folder's level sets
    and word sets, in folder and file order."""
    rows = []
    for compat in sorted(glob.glob(os.path.join(shipped, "*", "_compat.txt"))):
        folder = os.path.dirname(compat)
        with open(compat, "rb") as f:
            marker = f.read().decode("cp1252").strip()
        if marker not in ("#D1#", "#D2#", "#D3#"):
            continue
        for path in sorted(glob.glob(os.path.join(folder, "woerter*.txt"))):
            with open(path, "rb") as f:
                lines = f.read().decode("cp1252").split("\r\n")
            for number, line in enumerate(lines, 1):
                if line:
                    rows.append(("%s:%d" % (os.path.relpath(path, shipped), number), marker, line.split(",")))
    return rows


def shipped_exceptions(shipped):
    """[(where, set folder, fields)] of every line of the "ausnahmen.txt" of a program
    folder's D2 level sets."""
    lines = []
    for compat in sorted(glob.glob(os.path.join(shipped, "*", "_compat.txt"))):
        folder = os.path.dirname(compat)
        path = os.path.join(folder, "ausnahmen.txt")
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            text = f.read().decode("cp1252")
        for number, line in enumerate(text.split("\r\n"), 1):
            if line:
                lines.append(("%s:%d" % (os.path.relpath(path, shipped), number), folder, line.split(" ")))
    return lines


def exception_fault(fields, rows, dictionary, allow, vocabulary):
    """What is wrong with an exception line (word, form, reading) of a set whose rows are
    rows (word -> wrong forms), or None."""
    if len(fields) != 3:
        return "is not \"word form reading\""
    word, form, reading = fields
    if form not in rows.get(word, ()):
        return "names %r as a wrong form of %r, which no row of the set shows" % (form, word)
    wrong = [i for i, (a, b) in enumerate(zip(form, word)) if a != b]
    other = [i for i, (a, b) in enumerate(zip(form, reading)) if a != b]
    if len(reading) != len(form) or len(other) != 1 or other == wrong:
        return "accepts %r, which is not %r with one letter changed at another place than its wrong one" % (
            reading, form)
    if not dictionary.known(reading) and reading not in allow:
        return "accepts %r, which is in no dictionary" % reading
    why = dictionary.fit_reading(reading, vocabulary)
    if why:
        return "accepts %r, which %s" % (reading, why)
    return None


def reading_faults_of(rows, shipped, exceptions, dictionary, vocabulary):
    """The faults of the D2 forms' readings, as (form, text): a reading that matches
    deny.txt with its first letter in either case (a pupil reads that word), and a fit
    reading that no line of the set's "ausnahmen.txt" takes (its right click would count as
    an error). A word set has no such file: the level editor inserts its rows anywhere."""
    taken = {}
    for _, folder, fields in exceptions:
        taken.setdefault(folder, set()).add(tuple(fields))
    faults = []
    known = {}
    for where, marker, fields in rows:
        if marker != "#D2#":
            continue
        word = fields[0]
        folder = os.path.dirname(os.path.join(shipped, where.rsplit(":", 1)[0]))
        for form in fields[1:]:
            place = next((i for i, (a, b) in enumerate(zip(form, word)) if a != b), 0)
            if (form, place) not in known:
                known[(form, place)] = wordgen.form_readings(form, place, dictionary, vocabulary)
            found, bad = known[(form, place)]
            if bad:
                faults.append((form, "%s: the wrong form %r of %r becomes a word of deny.txt when a pupil changes "
                               "another letter" % (where, form, word)))
            for reading in found:
                if dictionary.fit_reading(reading, vocabulary) is None and \
                        (word, form, reading) not in taken.get(folder, ()):
                    faults.append((form, "%s: a click that makes %r of the wrong form %r of %r counts as an error: "
                                   "no line of the set's ausnahmen.txt takes it" % (where, reading, form, word)))
    return faults


def check(paths, shipped, whole):
    """The faults of the words of the sources at paths and of the word files in shipped, as
    (word or form, text). whole: the sources and word files are all there are, so an allow
    entry that none of them uses is a fault."""
    words, faults = source_words(paths)
    faults = [("", text) for text in faults]
    rows = shipped_rows(shipped) if shipped else []
    forms = {}
    set_rows = {}
    for where, marker, fields in rows:
        words.setdefault(fields[0], where)
        if marker != "#D1#":
            for form in fields[1:]:
                forms.setdefault((form, fields[0]), where)
            folder = os.path.dirname(os.path.join(shipped, where.rsplit(":", 1)[0]))
            set_rows.setdefault(folder, {}).setdefault(fields[0], set()).update(fields[1:])
    exceptions = shipped_exceptions(shipped) if shipped else []
    allow, allow_faults = read_reasons(os.path.join(HERE, "allow.txt"))
    allowed_forms, form_faults = read_reasons(ALLOW_FORMS)
    readings, reading_faults = read_reasons(READINGS)
    faults += [("", text) for text in allow_faults + form_faults + reading_faults]
    dictionary = Dictionary()
    dictionary.ask(set(words) | set(allow) | set(allowed_forms) | set(readings) | {f for f, _ in forms} |
                   {x for f, w in forms for t in dictionary.stem_words(f, w) for x in t} |
                   {fields[-1] for _, _, fields in exceptions})
    sources = wordgen.source_vocabulary()
    vocabulary = sources | dictionary.readings
    for word, where in sorted(words.items(), key=lambda kv: kv[1]):
        entry = denied(word, dictionary.deny)
        if entry:
            faults.append((word, "%s: %r matches %s of deny.txt (%s: %s)" % (where, word, entry[0], entry[1], entry[2])))
        if not dictionary.known(word) and word not in allow:
            faults.append((word, "%s: %r is in no dictionary and not in allow.txt" % (where, word)))
    used_forms = set()
    for (form, word), where in sorted(forms.items(), key=lambda kv: kv[1]):
        used_forms.add(form)
        why = dictionary.refusal(form, word)
        if why:
            faults.append((form, "%s: the wrong form %r of %r %s" % (where, form, word, why)))
    faults += reading_faults_of(rows, shipped, exceptions, dictionary, vocabulary)
    used_readings = set()
    for where, folder, fields in exceptions:
        used_readings.add(fields[-1])
        why = exception_fault(fields, set_rows.get(folder, {}), dictionary, allow, vocabulary)
        if why:
            faults.append((fields[-1], "%s: the exception %r %s" % (where, " ".join(fields), why)))
    for word in sorted(readings):
        entry = denied(word, dictionary.deny)
        if entry:
            faults.append((word, "readings.txt: %r matches %s of deny.txt; remove it" % (word, entry[0])))
        if not dictionary.known(word):
            faults.append((word, "readings.txt: %r is in no dictionary; remove it" % word))
        elif word in sources:
            faults.append((word, "readings.txt: %r is a word of the sources already; remove it" % word))
        elif word not in used_readings and whole:
            faults.append((word, "readings.txt: %r is accepted by no exception; remove it" % word))
    for word in sorted(allow):
        if dictionary.known(word):
            faults.append((word, "allow.txt: %r is known to a dictionary; remove it" % word))
        elif word not in words and whole:
            faults.append((word, "allow.txt: %r is used by no source; remove it" % word))
    for form in sorted(allowed_forms):
        if not dictionary.known(form):
            faults.append((form, "allow_forms.txt: %r is known to no dictionary; remove it" % form))
        elif form not in used_forms and whole:
            faults.append((form, "allow_forms.txt: %r is used by no word file; remove it" % form))
    return words, forms, exceptions, faults


def main(argv):
    args = argv[1:]
    shipped = SHIPPED
    if args[:1] == ["--shipped"] and len(args) >= 2:
        shipped = args[1]
        args = args[2:]
        paths = args
    else:
        paths = args or sorted(glob.glob(os.path.join(HERE, "sources", "*.txt")))
        shipped = SHIPPED if not args else None
    try:
        words, forms, exceptions, faults = check(paths, shipped, whole=not argv[1:])
    except Missing as e:
        print("wordcheck: the dictionaries are missing (hunspell, hunspell-de-de, wngerman, trans-de-en): %s" % e)
        return 1
    for _, text in faults:
        print(text)
    print("wordcheck: %d words, %d wrong forms, %d exceptions, %d faults" % (
        len(words), len(forms), len(exceptions), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
