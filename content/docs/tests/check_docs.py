#!/usr/bin/env python3
"""check_docs.py DIST: outside tools read the shipped documents of the program folder DIST.

qpdf --check finds each PDF sound; pdffonts shows only the standard Helvetica faces, none of
them embedded; pdftotext finds each document's headings and every shipped set's name in the
word-list book, and no heading of the guide at a page's foot; the error-analysis sheet is
one page, and its picture, read by netpbm's pcxtoppm, is that page as poppler renders it
380 pixels wide (pure black shown as 0x000001).
"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

DIST = sys.argv.pop(1) if len(sys.argv) > 1 else "."
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import texts  # noqa: E402
GUIDE = os.path.join(DIST, "daten", "Begleitheft-QUORBEL-D.pdf")
SHEET = os.path.join(DIST, "daten", "fehleranalysebogen.pdf")
BOOK = os.path.join(DIST, "daten-pro", "woerter_quorbel-d.pdf")
PICTURE = os.path.join(DIST, "graphic", "fehleranalysebogen.pcx")


def tool(*args):
    return subprocess.run(args, capture_output=True, check=True).stdout


def text(pdf):
    return tool("pdftotext", "-enc", "UTF-8", pdf, "-").decode("utf-8")


def set_names():
    """The display names of the shipped level and word sets."""
    names = []
    for path in sorted(glob.glob(os.path.join(DIST, "*", "_name.txt"))):
        folder = os.path.basename(os.path.dirname(path))
        if folder.startswith(("levels", "wortset")):
            with open(path, "rb") as f:
                names.append(f.read().decode("cp1252").split("\r\n")[0])
    return names


class Documents(unittest.TestCase):
    def test_pdfs_are_sound_with_standard_helvetica_only(self):
        for pdf in (GUIDE, SHEET, BOOK):
            with self.subTest(pdf=os.path.basename(pdf)):
                tool("qpdf", "--check", pdf)
                fonts = tool("pdffonts", pdf).decode().splitlines()[2:]
                self.assertTrue(fonts)
                for line in fonts:
                    # name, type "Type 1", encoding, embedded, subset, unicode, object id
                    name, kind, one, encoding, embedded = line.split()[:5]
                    self.assertTrue(name.startswith("Helvetica"), line)
                    self.assertEqual((kind, one, encoding, embedded), ("Type", "1", "WinAnsi", "no"), line)

    def test_texts_name_their_headings_and_sets(self):
        guide = text(GUIDE)
        for heading in ("Die drei Spiele", "Spieler, Stufen und Schwierigkeitsgrade", "Parameter der Stufentabellen",
                        "Leveleditor", "Ausnahmen in Quorbel-D2", "Testspiele", "Austauschdatei", "USB-Stick",
                        "gemeinsamer Ordner", "maximale Wartezeit", "Große Zeichen", "Mauer weg nach x Richtigen"):
            self.assertIn(heading, guide)
        sheet = text(SHEET)
        for heading in ("Fehleranalysebogen", "Fehlerart", "Striche", "Summe", "Dehnungs-h"):
            self.assertIn(heading, sheet)
        book = " ".join(text(BOOK).split())
        names = set_names()
        self.assertGreaterEqual(len(names), 20)
        for name in names:
            self.assertIn(name, book)
        for edition in ("Quorbel-D1", "Quorbel-D2", "Quorbel-D3"):
            self.assertIn(edition, book)

    def test_no_heading_stands_alone_at_a_page_foot(self):
        pages = int(re.search(r"\nPages: +(\d+)\n", tool("pdfinfo", GUIDE).decode()).group(1))
        headings = {" ".join(body.split()) for section in texts.GUIDE if isinstance(section, list)
                    for kind, body in section if kind in ("h1", "h2", "h3")}
        self.assertIn("5. Testspiele", headings)
        for page in range(1, pages + 1):
            with self.subTest(page=page):
                lines = [" ".join(line.split()) for line in
                         tool("pdftotext", "-enc", "UTF-8", "-f", str(page), "-l", str(page), GUIDE, "-")
                         .decode("utf-8").splitlines()]
                lines = [line for line in lines if line and line != "Begleitheft Quorbel-D"
                         and not re.fullmatch(r"Seite \d+", line)]
                self.assertNotIn(lines[-1], headings)

    def test_sheet_is_one_page_and_its_picture_shows_it(self):
        self.assertRegex(tool("pdfinfo", SHEET).decode(), r"\nPages: +1\n")
        with tempfile.TemporaryDirectory() as tmp:
            base = os.path.join(tmp, "page")
            tool("pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-scale-to-x", "380", "-scale-to-y", "-1", SHEET, base)
            with open(base + ".ppm", "rb") as f:
                rendered = f.read()
        shown = tool("pcxtoppm", PICTURE)
        head, pixels = split_ppm(rendered)
        self.assertEqual(head[:2], (380, head[1]))
        self.assertEqual(split_ppm(shown)[0], head)
        black = bytes(3)
        expect = b"".join(b"\x00\x00\x01" if pixels[i:i + 3] == black else pixels[i:i + 3]
                          for i in range(0, len(pixels), 3))
        self.assertTrue(split_ppm(shown)[1] == expect)


def split_ppm(data):
    """((width, height, maxval), pixel bytes) of a binary PPM."""
    fields = []
    i = 2
    while len(fields) < 3:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(int(data[i:j]))
        i = j
    return tuple(fields), data[i + 1:]


if __name__ == "__main__":
    unittest.main()
