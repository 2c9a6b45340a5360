#!/usr/bin/env python3
"""check_dbf.py DIST: reads every level set's "levels01.dbf" in the program folder DIST with
Debian's python3-dbfread, another dBASE reader than ours: the fields are C0..C12, character
fields of 101, and the records are those of the set's edition (D1 20, D2 15, D3 14), the
first the heading row "Stufe", 1..12. The editions come from the sets' "_compat.txt"."""

import glob
import os
import sys

import dbfread

RECORDS = {"#D1#": 20, "#D2#": 15, "#D3#": 14}
FIELDS = ["C%d" % i for i in range(13)]


def check(path):
    folder = os.path.dirname(path)
    with open(os.path.join(folder, "_compat.txt"), "rb") as f:
        compat = f.read().decode("cp1252")
    editions = [m for m in RECORDS if m in compat]
    if len(editions) != 1:
        return ["%s: serves %s, not one edition" % (folder, editions or "no edition")]
    table = dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict", load=True)
    faults = []
    if table.field_names != FIELDS:
        faults.append("%s: fields %s" % (path, table.field_names))
    if any(f.type != "C" or f.length != 101 for f in table.fields):
        faults.append("%s: fields not C of 101: %s" % (path, [(f.name, f.type, f.length) for f in table.fields]))
    if len(table.records) != RECORDS[editions[0]]:
        faults.append("%s: %d records, not %d" % (path, len(table.records), RECORDS[editions[0]]))
    if table.records:
        head = [table.records[0][name] for name in FIELDS]
        if head != ["Stufe"] + [str(i) for i in range(1, 13)]:
            faults.append("%s: heading row %s" % (path, head))
    return faults


def main(argv):
    paths = sorted(glob.glob(os.path.join(argv[1], "*", "levels01.dbf")))
    faults = []
    for path in paths:
        faults += check(path)
    for text in faults:
        print(text)
    print("check_dbf: %d level tables, %d faults" % (len(paths), len(faults)))
    return 1 if faults or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
