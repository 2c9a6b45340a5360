#!/usr/bin/env python3
"""reading.py [--rows] [--tables DIR] SHIPPED: holds the D2 and D3 tables' times to pass a level
("Zeitwert zum Weiterkommen", less the medium and hard difficulties' "Zeit zum
Weiterkommen [-ms]") to what a child of the level's age can do with the level's words.

The time is the mean per word of a round. A word's time is the time to read it letter by
letter looking for the error, and to point at it and click:

    time = letters read x ms per letter x 1.5 + pointing

- Reading speed: 60 words a minute at the start of class 2 (level 1) and 115 at the end of
  class 4 (level 12) for the average reader; 90 and 150 for a fast reader (a reader of the
  top quarter), linear in between. Read aloud at that pace, a word of six letters gives
  the ms per letter (60000 / (words a minute x 6)): 167 to 87 ms, fast 111 to 67 ms. These
  are the figures of German reading-fluency norms for classes 2 to 4 (about 60-70 words a
  minute in class 2, 90 in class 3, 110-120 in class 4; the top quarter some 30 more).
- Looking for an error reads more carefully than reading for the sense: factor 1.5.
- Pointing at a letter and clicking: 1.5 s for the average child of this age, 1.2 s for a
  fast one (children's pointing times are about twice an adult's 0.6 s).
- D2 reads the word (its letters, the mean length of the level's words). D3 reads the
  spellings of a group until it meets the right one: on average (spellings + 1) / 2 of
  them, each as long as the word.

A level's easy target must give the average reader that time at least, its hard target the
fast reader, its medium target the mean of the two; a shorter target asks more than the
children can. Targets may be longer (a gentle start). The time a word may take at most
("maximale Wartezeit", the same at every difficulty) must give the average reader the time
of the level's longest word or group: a shorter wait times out before such a child can
answer. The check takes every set of the edition (its word files in SHIPPED) and fails when
a target or a wait is too short for one of them; --rows prints the rows of the edition
tables that meet the model: the table's own times where they are long enough, else the
model's (rounded up to 10 ms), and the differences of medium and hard. --tables reads
d2.tsv and d3.tsv from another folder (the test of the check).
"""

import glob
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = HERE   # the folder of d2.tsv and d3.tsv
LEVELS = 12
PROOFREADING = 1.5
POINTING = {"average": 1500, "fast": 1200}
WORDS_A_MINUTE = {"average": (60, 115), "fast": (90, 150)}


def ms_per_letter(reader, level):
    first, last = WORDS_A_MINUTE[reader]
    wpm = first + (last - first) * (level - 1) / (LEVELS - 1)
    return 60000.0 / (wpm * 6)


def model(reader, level, letters):
    return letters * ms_per_letter(reader, level) * PROOFREADING + POINTING[reader]


def letters_read(edition, rows):
    """The mean letters a child reads for a row of the level."""
    total = 0.0
    for fields in rows:
        if edition == "#D2#":
            total += len(fields[0])
        else:
            total += len(fields[0]) * (len(fields) + 1) / 2.0
    return total / len(rows)


def read_table(edition):
    """label -> [12 values] of the edition's table source (d2.tsv, d3.tsv), in order."""
    path = os.path.join(TABLES, {"#D2#": "d2.tsv", "#D3#": "d3.tsv"}[edition])
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            rows.append((cells[0], cells[1:]))
    return rows


def waits(edition):
    """[ms] of levels 1-12: the most time a word may take, from the edition's table source."""
    rows = read_table(edition)
    return [[int(x) for x in v] for label, v in rows if label == "maximale Wartezeit [ms]"][0]


def needed_waits(shipped, edition):
    """[(ms, set, word)] the average reader needs for the longest word or group of each level,
    over every set of the edition."""
    out = []
    sets = level_rows(shipped, edition)
    for i in range(LEVELS):
        out.append(max((model("average", i + 1, letters_read(edition, [fields])), name, fields[0])
                       for name, levels in sets.items() for fields in levels[i]))
    return out


def targets(edition):
    """[(easy, medium, hard)] of levels 1-12 in ms, from the edition's table source."""
    rows = read_table(edition)
    easy = [[int(x) for x in v] for label, v in rows if label == "Zeitwert zum Weiterkommen [ms]"][0]
    less = [[int(x) for x in v] for label, v in rows if label == "Zeit zum Weiterkommen [-ms]"]
    return [(easy[i], easy[i] - less[0][i], easy[i] - less[1][i]) for i in range(LEVELS)]


def level_rows(shipped, edition):
    """{set folder: [rows of levels 1-12]} of the named level sets of an edition."""
    sets = {}
    for compat in sorted(glob.glob(os.path.join(shipped, "levels*", "_compat.txt"))):
        folder = os.path.dirname(compat)
        with open(compat, "rb") as f:
            if f.read().decode("cp1252").strip() != edition:
                continue
        levels = []
        for level in range(1, LEVELS + 1):
            with open(os.path.join(folder, "woerter%02d.txt" % level), "rb") as f:
                lines = [l for l in f.read().decode("cp1252").split("\r\n") if l]
            levels.append([l.split(",") for l in lines])
        sets[os.path.basename(folder)] = levels
    return sets


def needed(shipped, edition):
    """[(average, middle, fast)] ms the slowest set of the edition needs at each level."""
    out = []
    sets = level_rows(shipped, edition)
    for i in range(LEVELS):
        letters = max(letters_read(edition, levels[i]) for levels in sets.values())
        average, fast = model("average", i + 1, letters), model("fast", i + 1, letters)
        out.append((average, (average + fast) / 2, fast))
    return out


def main(argv):
    global TABLES
    rows = "--rows" in argv
    args = [a for a in argv[1:] if a != "--rows"]
    if args[:1] == ["--tables"] and len(args) >= 2:
        TABLES = args[1]
        args = args[2:]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    faults = 0
    for edition in ("#D2#", "#D3#"):
        have = targets(edition)
        need = needed(args[0], edition)
        wait, longest = waits(edition), needed_waits(args[0], edition)
        if rows:
            up = lambda ms: int(math.ceil(ms / 10.0)) * 10
            easy = [max(have[i][0], up(need[i][0])) for i in range(LEVELS)]
            medium = [min(easy[i] - up(need[i][1]), have[i][0] - have[i][1]) for i in range(LEVELS)]
            hard = [min(easy[i] - up(need[i][2]), have[i][0] - have[i][2]) for i in range(LEVELS)]
            print(edition)
            print("\t".join(["maximale Wartezeit [ms]"] + [str(max(wait[i], up(longest[i][0]))) for i in range(LEVELS)]))
            for label, values in (("Zeitwert zum Weiterkommen [ms]", easy), ("medium [-ms]", medium),
                                  ("hard [-ms]", hard)):
                print("\t".join([label] + [str(max(0, v)) for v in values]))
            continue
        for i in range(LEVELS):
            ms, name, word = longest[i]
            if wait[i] < ms:
                faults += 1
                print("%s level %d: the wait %d ms is below the %d ms a child needs for %r of %s" %
                      (edition, i + 1, wait[i], ms, word, name))
            for name, target, wanted in zip(("easy", "medium", "hard"), have[i], need[i]):
                if target < wanted:
                    faults += 1
                    print("%s level %d: the %s target %d ms is below the %d ms a child needs" %
                          (edition, i + 1, name, target, wanted))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
