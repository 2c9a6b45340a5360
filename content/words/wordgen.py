#!/usr/bin/env python3
"""Turns the word sources (UTF-8, sources/*.txt) into the files the game reads.

    wordgen.py levelset SOURCE OUTDIR [--no-name]   a level set's woerter01.txt .. woerter12.txt
    wordgen.py wordset SOURCE OUTDIR                a word set's woerter.txt
    wordgen.py wordsets OUTROOT SOURCE...           word sets, each in OUTROOT/<source's name>
    wordgen.py check SOURCE...                      the rules only, nothing written

Both writing modes also write "_compat.txt" (the edition's marker) and "_name.txt" (the
display name; --no-name leaves it out, as the template of new level sets has none).
Every file is Windows-1252 with CR LF line ends and no byte-order mark. A source that
breaks a rule writes nothing: each fault is printed as "SOURCE:LINE: what" and the exit
status is 1.

A source holds comment lines ("#"), header lines ("@key value") and rows:
    @name NAME            the display name (at most 29 characters)
    @edition D1           the edition whose rules the rows follow
    @count MIN-MAX        rows a level must have (level sets)
    @level N MIN-MAX ...  level N's word lengths, the rest of the line a note (level sets)
    @mirror LETTERS K     every word holds K or more of LETTERS (small letters only)
    @theme N GROUP...     every word of level N holds one of the letter groups (any case;
                          "^sp" at the word's start, "d$" at its end): the level's theme
    @rules L NAME...      D2, D3: the error rules (misspell.py) of level L ("*": every level
                          and a word set's rows)
    @forms L MIN-MAX      D2, D3: wrong forms a row of level L carries
    LEVEL FIELD...        a row of a level set; FIELD... a row of a word set
A row's first field is its word; each word stands once in a set (any case). The
edition's rules check a row's fields and the output line is the fields joined by commas.

D2 and D3 rows are a word alone: the generator adds its wrong forms by the level's error
rules, easy errors first, and drops every form that dictionary.py refuses (a real word is no
misspelling, nor a noun written small that reads as a verb, nor a form of deny.txt). A D2
form from which another real word comes by changing one letter at another place (a
"reading") is taken only when the row has too few forms without one, and never when a
reading matches deny.txt, with its first letter in either case ("mond": "mord"). Only a
reading that is a fit word, a word of the sources or of readings.txt, becomes a line "word
form reading" of the set's "ausnahmen.txt", where a click on that letter counts as right
and the reading is shown as the solution; a click that makes a rare, foreign or old word
counts as an error. Forms whose every reading is fit come before forms with another
reading. A word set has no "ausnahmen.txt": the level editor inserts its rows into any
level set, so its rows take no form with a fit reading, whose right click would count as an
error there.
"""

import glob
import os
import sys

import misspell
from dictionary import Dictionary, Missing, denied, flip_first

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sources")

# The letters of the glyph sheets in sheet order; index 0 (the blank) is no letter.
GLYPHS = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZäöüÄÖÜß.-/!"
WORD_GLYPHS = frozenset(GLYPHS[1:])
NAME_ROOM = 29


def glyph_word_faults(word, shortest, longest):
    """What is wrong with word as a word of the glyph sheets."""
    faults = []
    strange = sorted(set(c for c in word if c not in WORD_GLYPHS))
    if strange:
        faults.append("%r holds characters outside the glyph sheets: %s" % (word, " ".join(strange)))
    if not shortest <= len(word) <= longest:
        faults.append("%r has %d letters, not %d-%d" % (word, len(word), shortest, longest))
    return faults


def d1_row(fields):
    """D1: a word alone, 2-11 letters of the glyph sheets (eleven cells fill the field)."""
    if len(fields) != 1:
        return ["a D1 row is one word, not %d fields" % len(fields)]
    return glyph_word_faults(fields[0], 2, 11)


D2_LONGEST = 17     # seventeen 56-pixel cells fill D2's 1000-pixel field
D3_LONGEST = 12     # twelve 48-pixel cells fit D3's 621-pixel field
D3_SPELLINGS = 10   # ten rows of 48 pixels fit its 501 pixels
FIELD_ROOM = 39     # a word file's column holds 39 characters


def d2_row(fields):
    """D2: the word and 1-8 variants as long as it, each with exactly one letter wrong."""
    word, variants = fields[0], fields[1:]
    faults = glyph_word_faults(word, 2, D2_LONGEST)
    if not 1 <= len(variants) <= 8:
        faults.append("%r has %d variants, not 1-8" % (word, len(variants)))
    for v in variants:
        if len(v) != len(word) or sum(a != b for a, b in zip(v, word)) != 1:
            faults.append("%r: the variant %r is not the word with one letter wrong" % (word, v))
        elif v.strip(GLYPHS[1:]):
            faults.append("%r: the variant %r holds characters outside the glyph sheets" % (word, v))
    return faults


def d3_row(fields):
    """D3: the spelling and 2-9 wrong ones, each at most 12 letters."""
    faults = []
    if not 3 <= len(fields) <= D3_SPELLINGS:
        faults.append("%r has %d spellings, not 3-%d" % (fields[0], len(fields), D3_SPELLINGS))
    if len(set(fields)) != len(fields):
        faults.append("%r: a spelling stands twice" % fields[0])
    for f in fields:
        faults += glyph_word_faults(f, 2, D3_LONGEST)
    return faults


class Edition:
    def __init__(self, marker, levels, row, rules=None, forms=None, exceptions=False):
        self.marker = marker
        self.levels = levels
        self.row = row
        self.rules = rules            # error rules by default; None: the rows are written as they are
        self.forms = forms            # (min, max) wrong forms a row by default
        self.exceptions = exceptions  # readings of a form go into "ausnahmen.txt"


EDITIONS = {
    "D1": Edition("#D1#", 12, d1_row),
    "D2": Edition("#D2#", 12, d2_row, misspell.D2_RULES, (1, 8), exceptions=True),
    "D3": Edition("#D3#", 12, d3_row, misspell.D3_RULES, (2, 9)),
}
EXCEPTION_ROOM = 500


class Source:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.edition = None
        self.count = None            # (min, max) rows a level
        self.levels = {}             # level -> (shortest, longest)
        self.mirror = None           # (letters, least)
        self.themes = {}             # level -> letter groups, one of which every word holds
        self.rules = {}              # level or "*" -> error rule names
        self.forms = {}              # level or "*" -> (min, max) wrong forms a row
        self.exceptions = []         # (word, form, reading) of a D2 set
        self.rows = []               # (line, level or None, fields)
        self.faults = []

    def fault(self, line, text):
        self.faults.append("%s:%d: %s" % (self.path, line, text))


def parse_range(text):
    lo, _, hi = text.partition("-")
    lo = int(lo)
    return lo, int(hi) if hi else lo


def read_source(path, levelset):
    """The source's headers and rows; src.faults lists what broke a rule of the form."""
    src = Source(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        if text.startswith("@"):
            key, _, value = text[1:].partition(" ")
            value = value.strip()
            try:
                if key == "name":
                    src.name = value
                elif key == "edition":
                    src.edition = value
                elif key == "count":
                    src.count = parse_range(value)
                elif key == "level":
                    parts = value.split(None, 2)
                    level = int(parts[0])
                    if level in src.levels:
                        src.fault(number, "level %d declared twice" % level)
                    src.levels[level] = parse_range(parts[1])
                elif key == "theme":
                    parts = value.split()
                    if len(parts) < 2:
                        raise ValueError(value)
                    src.themes[int(parts[0])] = parts[1:]
                elif key == "mirror":
                    letters, least = value.split()
                    src.mirror = (letters, int(least))
                elif key in ("rules", "forms"):
                    parts = value.split()
                    level = parts[0] if parts[0] == "*" else int(parts[0])
                    if key == "rules":
                        unknown = [n for n in parts[1:] if n not in misspell.BY_NAME]
                        if unknown or len(parts) < 2:
                            src.fault(number, "unknown error rules: %s" % " ".join(unknown or ["none"]))
                        src.rules[level] = parts[1:]
                    else:
                        src.forms[level] = parse_range(parts[1])
                else:
                    src.fault(number, "unknown header @%s" % key)
            except (ValueError, IndexError):
                src.fault(number, "malformed header: %s" % text)
            continue
        fields = text.split()
        level = None
        if levelset:
            if not fields[0].isdigit() or len(fields) < 2:
                src.fault(number, "a row of a level set is LEVEL WORD...: %s" % text)
                continue
            level = int(fields[0])
            fields = fields[1:]
        src.rows.append((number, level, fields))
    return src


def check_source(src, levelset):
    """Applies the set's rules to a parsed source; faults go into src.faults."""
    edition = EDITIONS.get(src.edition)
    if edition is None:
        src.fault(1, "no known @edition (%s)" % ", ".join(sorted(EDITIONS)))
        return None
    if not src.name:
        src.fault(1, "no @name")
    else:
        try:
            src.name.encode("cp1252")
        except UnicodeEncodeError:
            src.fault(1, "the name %r has characters outside Windows-1252" % src.name)
        if len(src.name) > NAME_ROOM:
            src.fault(1, "the name %r is longer than %d characters" % (src.name, NAME_ROOM))
    if levelset:
        wanted = set(range(1, edition.levels + 1))
        if set(src.levels) != wanted:
            src.fault(1, "@level lines must name levels 1-%d" % edition.levels)
    elif src.levels or src.count:
        src.fault(1, "a word set has no levels")

    seen = {}
    per_level = {}
    for line, level, fields in src.rows:
        if edition.rules is None:
            for text in edition.row(fields):
                src.fault(line, text)
        elif len(fields) != 1:
            src.fault(line, "a %s row of a source is its word alone, not %d fields" % (src.edition, len(fields)))
        word = fields[0]
        key = word.lower()
        if key in seen:
            src.fault(line, "%r stands already in line %d" % (word, seen[key]))
        seen[key] = line
        if src.mirror:
            letters, least = src.mirror
            if sum(c in letters for c in word) < least:
                src.fault(line, "%r holds fewer than %d of %s" % (word, least, letters))
        if levelset:
            if level not in src.levels:
                src.fault(line, "level %d is not declared" % level)
                continue
            if level in src.themes and not any(holds_group(word, g) for g in src.themes[level]):
                src.fault(line, "%r holds none of level %d's theme: %s" % (word, level, " ".join(src.themes[level])))
            shortest, longest = src.levels[level]
            if not shortest <= len(word) <= longest:
                src.fault(line, "%r has %d letters; level %d takes %d-%d" % (word, len(word), level, shortest, longest))
            per_level.setdefault(level, []).append(fields)
    if edition.rules is not None and not src.faults:
        add_forms(src, edition, levelset)
    if levelset and src.count:
        lo, hi = src.count
        for level in sorted(src.levels):
            n = len(per_level.get(level, []))
            if not lo <= n <= hi:
                src.fault(1, "level %d has %d rows, not %d-%d" % (level, n, lo, hi))
    if not levelset and not src.rows:
        src.fault(1, "no words")
    return edition, per_level


WORD_LETTERS = [c for c in GLYPHS if c.isalpha()]


def holds_group(word, group):
    """word holds the letter group (any case): "^sp" at its start, "d$" at its end."""
    low = word.lower()
    if group.startswith("^"):
        return low.startswith(group[1:])
    if group.endswith("$"):
        return low.endswith(group[:-1])
    return group in low


def setting(table, level, default):
    return table.get(level, table.get("*", default))


def readings(form, place, dictionary, words, any_case=False):
    """The real words that come from form by changing one letter at another place than the
    wrong one: a word the lists hold as it is written (wngerman, the lexicons, Ding,
    known.txt) or one of words (the words of the sources and of readings.txt). With
    any_case also one that is such a word with its first letter in the other case, as a
    pupil reads it ("mond": "mord", which is Mord written small)."""
    def word(text):
        return dictionary.lists(text) or text in words

    out = []
    for j in range(len(form)):
        if j == place:
            continue
        for c in WORD_LETTERS:
            if c != form[j]:
                other = form[:j] + c + form[j + 1:]
                if word(other) or (any_case and word(flip_first(other))):
                    out.append(other)
    return out


def form_readings(form, place, dictionary, vocabulary):
    """A D2 form's readings (readings) and whether one of them, in either case of its first
    letter, matches deny.txt: a pupil would read that word."""
    found = readings(form, place, dictionary, vocabulary)
    denied_one = any(denied(r, dictionary.deny) for r in readings(form, place, dictionary, vocabulary, True))
    return found, denied_one


def source_vocabulary(folder=SOURCES):
    """The words of every word source, of all editions: words a child of six to ten knows,
    each reviewed."""
    words = set()
    for path in sorted(glob.glob(os.path.join(folder, "*.txt"))):
        words |= {fields[0] for _, _, fields in read_source(path, is_levelset_source(path)).rows}
    return words


def add_forms(src, edition, levelset):
    """Gives each row of a D2 or D3 source its wrong forms (see the module's text); a row
    with fewer than its level's least number of forms is a fault."""
    try:
        dictionary = Dictionary()
    except Missing as e:
        src.fault(1, "the dictionaries are missing: %s" % e)
        return
    words = {fields[0] for _, _, fields in src.rows}
    plans = []
    candidates = set(words)
    for line, level, fields in src.rows:
        key = "*" if level is None else level
        names = setting(src.rules, key, edition.rules)
        if edition.exceptions and any(not misspell.BY_NAME[n].same_length for n in names):
            src.fault(line, "%s rows change one letter; a rule of level %s drops or adds one" % (src.edition, key))
            continue
        singles = [(f, place) for f, _, place in misspell.forms(fields[0], names)]
        doubles = [] if edition.exceptions else misspell.pairs(fields[0], names)
        plans.append((line, fields, singles, doubles, setting(src.forms, key, edition.forms)))
        candidates |= {f for f, _ in singles} | set(doubles)
    dictionary.ask(candidates | {w for c in candidates for t in dictionary.stem_words(c) for w in t})
    longest = D3_LONGEST if not edition.exceptions else D2_LONGEST
    vocabulary = words | dictionary.readings
    if edition.exceptions and not dictionary.fixture:
        vocabulary |= source_vocabulary()

    def usable(form, word):
        return 2 <= len(form) <= longest and dictionary.refusal(form, word) is None

    for line, fields, singles, doubles, (least, most) in plans:
        word = fields[0]
        faults = glyph_word_faults(word, 2, longest)
        if faults:
            for text in faults:
                src.fault(line, text)
            continue
        if edition.exceptions:
            plain, fit, other = [], [], []
            for form, place in singles:
                if not usable(form, word):
                    continue
                found, bad = form_readings(form, place, dictionary, vocabulary)
                if bad:
                    continue                # a pupil would read a word of deny.txt
                accepted = [r for r in found if dictionary.fit_reading(r, vocabulary) is None]
                if accepted and not levelset:
                    continue                # a word set has no exceptions: the right click would count as an error
                (other if len(accepted) < len(found) else fit if found else plain).append((form, accepted))
            chosen = plain[:most]
            for form, accepted in (fit + other)[:max(0, least - len(chosen))]:
                chosen.append((form, accepted))
                src.exceptions += [(word, form, r) for r in accepted]
            forms = [form for form, _ in chosen]
        else:
            forms = [f for f, _ in singles if usable(f, word)] + [f for f in doubles if usable(f, word)]
            forms = forms[:most]
        if len(forms) < least:
            src.fault(line, "%r: %d wrong forms survive the dictionary, not %d" % (word, len(forms), least))
            continue
        fields.extend(forms)
        for text in edition.row(fields):
            src.fault(line, text)
    if len(src.exceptions) > EXCEPTION_ROOM:
        src.fault(1, "%d exceptions, more than %d" % (len(src.exceptions), EXCEPTION_ROOM))


def text_bytes(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def write_file(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def load(path, levelset):
    src = read_source(path, levelset)
    result = check_source(src, levelset)
    for text in src.faults:
        print(text, file=sys.stderr)
    return (None if src.faults else src), result


def start_set(path, levelset, out):
    """The checked source, its edition and its levels' rows, with the set's folder made and
    its "_compat.txt" written; None when the source breaks a rule (nothing is written)."""
    src, result = load(path, levelset)
    if src is None:
        return None
    edition, per_level = result
    os.makedirs(out, exist_ok=True)
    write_file(out, "_compat.txt", text_bytes([edition.marker]))
    return src, edition, per_level


def write_levelset(path, out, named):
    started = start_set(path, True, out)
    if started is None:
        return 1
    src, edition, per_level = started
    if named:
        write_file(out, "_name.txt", text_bytes([src.name]))
    for level in range(1, edition.levels + 1):
        rows = [",".join(fields) for fields in per_level[level]]
        write_file(out, "woerter%02d.txt" % level, text_bytes(rows))
    if edition.exceptions:
        write_file(out, "ausnahmen.txt", text_bytes([" ".join(e) for e in src.exceptions]))
    return 0


def write_wordset(path, out):
    started = start_set(path, False, out)
    if started is None:
        return 1
    src = started[0]
    # The level editor takes the whole of a word set's "_name.txt" as its name: no line end.
    write_file(out, "_name.txt", src.name.encode("cp1252"))
    write_file(out, "woerter.txt", text_bytes([",".join(f) for _, _, f in src.rows]))
    return 0


def is_levelset_source(path):
    return os.path.basename(path).startswith("levels")


def main(argv):
    if len(argv) >= 4 and argv[1] == "levelset" and argv[4:] in ([], ["--no-name"]):
        return write_levelset(argv[2], argv[3], named=argv[4:] != ["--no-name"])
    if len(argv) == 4 and argv[1] == "wordset":
        return write_wordset(argv[2], argv[3])
    if len(argv) >= 4 and argv[1] == "wordsets":
        status = 0
        for path in argv[3:]:
            out = os.path.join(argv[2], os.path.splitext(os.path.basename(path))[0])
            status |= write_wordset(path, out)
        return status
    if len(argv) >= 3 and argv[1] == "check":
        bad = 0
        for path in argv[2:]:
            src, _ = load(path, is_levelset_source(path))
            bad |= src is None
        return 1 if bad else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
