#!/usr/bin/env python3
"""docs.py OUT TOOLS: sets the documents of the program folder OUT with python3-reportlab.

    daten/Begleitheft-QUORBEL-D.pdf     the teacher's guide (texts.py), with every parameter
                                        of the three level tables (content/levels/d*.tsv)
    daten/fehleranalysebogen.pdf        the error-analysis sheet, one page
    graphic/fehleranalysebogen.pcx      its page 380 pixels wide (poppler's pdftoppm, then
                                        TOOLS/ppm2pcx, the library's PCX writer)
    daten-pro/woerter_quorbel-d.pdf     every shipped set's words by edition, set and level,
                                        made from the word sources as the sets are

reportlab runs in its invariant mode (fixed dates and document ids) with the standard
Helvetica in Windows-1252 (WinAnsi) encoding, so no font is embedded and the files are the
same at every run.
"""

import os
import subprocess
import sys
import tempfile

from reportlab import rl_config

rl_config.invariant = 1

from reportlab.lib import colors  # noqa: E402
from reportlab.lib.enums import TA_CENTER  # noqa: E402
from reportlab.lib.pagesizes import A4  # noqa: E402
from reportlab.lib.styles import ParagraphStyle  # noqa: E402
from reportlab.lib.units import mm  # noqa: E402
from reportlab.platypus import (KeepTogether, PageBreak, Paragraph, SimpleDocTemplate, Spacer, Table,  # noqa: E402
                                TableStyle)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(CONTENT, "words"))
sys.path.insert(0, HERE)

import texts  # noqa: E402
import wordgen  # noqa: E402

MAKER = "Die Entwickler von Quorbel"
SHEET_WIDTH = 380      # the sheet's picture on the options dialog's tab
BLACK_SHOWN = (0, 0, 1)  # pure black is the pictures' colour key

BASE = ParagraphStyle("base", fontName="Helvetica", fontSize=10, leading=13.5, spaceAfter=5)
SMALL = ParagraphStyle("small", parent=BASE, fontSize=8, leading=10, spaceAfter=3)
CELL = ParagraphStyle("cell", parent=BASE, fontSize=7, leading=8.5, spaceAfter=0)
CELL_HEAD = ParagraphStyle("cellhead", parent=CELL, fontName="Helvetica-Bold")
TITLE = ParagraphStyle("title", parent=BASE, fontName="Helvetica-Bold", fontSize=22, leading=27, spaceAfter=12,
                       alignment=TA_CENTER)
H1 = ParagraphStyle("h1", parent=BASE, fontName="Helvetica-Bold", fontSize=15, leading=19, spaceBefore=10,
                    spaceAfter=6, textColor=colors.HexColor("#1f3f7a"), keepWithNext=1)
H2 = ParagraphStyle("h2", parent=BASE, fontName="Helvetica-Bold", fontSize=11.5, leading=15, spaceBefore=7,
                    spaceAfter=4, textColor=colors.HexColor("#1f3f7a"), keepWithNext=1)
H3 = ParagraphStyle("h3", parent=BASE, fontName="Helvetica-Bold", fontSize=9.5, leading=12, spaceBefore=4,
                    spaceAfter=2, keepWithNext=1)
BULLET = ParagraphStyle("bullet", parent=BASE, leftIndent=14, bulletIndent=4, spaceAfter=3)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def build(path, title, subject, story):
    """Sets story into the PDF path with a footer line on every page."""
    os.makedirs(os.path.dirname(path), exist_ok=True)

    def footer(canvas, doc):
        canvas.saveState()
        canvas.setFont("Helvetica", 8)
        canvas.setFillColor(colors.grey)
        canvas.drawString(20 * mm, 12 * mm, title)
        canvas.drawRightString(A4[0] - 20 * mm, 12 * mm, "Seite %d" % doc.page)
        canvas.restoreState()

    doc = SimpleDocTemplate(path, pagesize=A4, leftMargin=20 * mm, rightMargin=20 * mm, topMargin=18 * mm,
                            bottomMargin=20 * mm, title=title, author=MAKER, subject=subject, creator="Quorbel")
    doc.build(story, onFirstPage=footer, onLaterPages=footer)


def paragraphs(blocks):
    """Flowables of texts.py's blocks: ("h1"|"h2"|"h3"|"p"|"small", text) or ("ul", [items])."""
    styles = {"h1": H1, "h2": H2, "h3": H3, "p": BASE, "small": SMALL}
    out = []
    for kind, body in blocks:
        if kind == "ul":
            out += [Paragraph(item, BULLET, bulletText="\u2022") for item in body]
        elif kind == "table":
            out.append(plain_table(body))
        else:
            out.append(Paragraph(body, styles[kind]))
    return out


def plain_table(rows, widths=None):
    data = [[Paragraph(c, CELL_HEAD if r == 0 else CELL) for c in row] for r, row in enumerate(rows)]
    t = Table(data, colWidths=widths, repeatRows=1)
    t.setStyle(TableStyle([("GRID", (0, 0), (-1, -1), 0.4, colors.grey),
                           ("BACKGROUND", (0, 0), (-1, 0), colors.HexColor("#dde6f5")),
                           ("VALIGN", (0, 0), (-1, -1), "TOP")]))
    return t


# Cell texts too wide for a level's column, shortened in the tables (with a legend).
SHORT = {"gespiegelt+gedreht": "gesp.+ gedr."}


def read_table(edition):
    """The rows of a level table's source: (label, [values of levels 1..12]) or (label, None)."""
    rows = []
    with open(os.path.join(CONTENT, "levels", "%s.tsv" % edition.lower()), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            rows.append((cells[0], cells[1:] if len(cells) > 1 else None))
    return rows


def parameter_table(edition):
    """The shipped values of an edition's level table and what each parameter means."""
    rows = read_table(edition)
    head = [escape(rows[0][0])] + rows[0][1]
    data = [head]
    styles = []
    for label, values in rows[1:]:
        if values is None:
            styles.append(len(data))
            data.append([label] + [""] * 12)
        else:
            data.append([escape(label)] + [escape(SHORT.get(v, v)) for v in values])
    cells = [[Paragraph(c, CELL_HEAD if r == 0 or r in styles or i == 0 else CELL) for i, c in enumerate(row)]
             for r, row in enumerate(data)]
    t = Table(cells, colWidths=[44 * mm] + [10.5 * mm] * 12, repeatRows=1)
    style = [("GRID", (0, 0), (-1, -1), 0.4, colors.grey),
             ("BACKGROUND", (0, 0), (-1, 0), colors.HexColor("#dde6f5")),
             ("VALIGN", (0, 0), (-1, -1), "TOP"),
             ("LEFTPADDING", (1, 0), (-1, -1), 2), ("RIGHTPADDING", (1, 0), (-1, -1), 2)]
    for r in styles:
        style += [("SPAN", (0, r), (-1, r)), ("BACKGROUND", (0, r), (-1, r), colors.HexColor("#eeeeee"))]
    t.setStyle(TableStyle(style))
    meanings = []
    seen = set()
    for label, values in rows[1:]:
        if values is None or label in seen:
            continue
        seen.add(label)
        meanings.append(Paragraph("<b>%s</b>: %s" % (escape(label), texts.PARAMETERS[edition][label]), BULLET,
                                  bulletText="\u2022"))
    shown = sorted({v for _, values in rows[1:] if values for v in values if v in SHORT})
    legend = [Paragraph(", ".join("%s = %s" % (SHORT[v], v) for v in shown), SMALL)] if shown else []
    return [t, Spacer(1, 3)] + legend + meanings


def shipped_sets():
    """(edition, folder, source path) of the named level sets, in sets.tsv's order, and the
    word sets, each from its source."""
    level_sets = []
    with open(os.path.join(CONTENT, "levels", "sets.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            folder, edition, source, named = line.rstrip("\n").split("\t")[:4]
            if named == "named":
                level_sets.append((edition, folder, os.path.join(CONTENT, "words", "sources", source + ".txt")))
    sources = os.path.join(CONTENT, "words", "sources")
    word_sets = [os.path.join(sources, n) for n in sorted(os.listdir(sources)) if n.startswith("wortset")]
    return level_sets, word_sets


def load_set(path, levelset):
    """The checked source and its rows by level (forms added as the generator adds them)."""
    src, result = wordgen.load(path, levelset)
    if src is None:
        raise SystemExit("docs.py: %s breaks a rule of the word sources" % path)
    return src, result[1]


def row_text(fields, edition):
    if edition == "D1" or len(fields) == 1:
        return escape(fields[0])
    return "<b>%s</b> (%s)" % (escape(fields[0]), escape(", ".join(fields[1:])))


def word_book(out):
    level_sets, word_sets = shipped_sets()
    story = [Paragraph("Quorbel-D: die Wörterlisten", TITLE)]
    story += paragraphs(texts.WORD_BOOK_INTRO)
    by_edition = {}
    for edition, folder, path in level_sets:
        by_edition.setdefault(edition, []).append((folder, path))
    sets_of_words = {}
    for path in word_sets:
        src, _ = load_set(path, False)
        sets_of_words.setdefault(src.edition, []).append((os.path.splitext(os.path.basename(path))[0], src))
    loaded = {path: load_set(path, True) for _, _, path in level_sets}
    overview = [["Spiel", "Set", "Ordner", "Wörter"]]
    for edition in ("D1", "D2", "D3"):
        for folder, path in by_edition.get(edition, []):
            src, per_level = loaded[path]
            overview.append(["Quorbel-%s" % edition, "Stufenset \u201e%s\u201c" % escape(src.name), folder,
                             str(sum(len(rows) for rows in per_level.values()))])
        for folder, src in sets_of_words.get(edition, []):
            overview.append(["Quorbel-%s" % edition, "Wörterset \u201e%s\u201c" % escape(src.name), folder,
                             str(len(src.rows))])
    story.append(plain_table(overview, [30 * mm, 70 * mm, 30 * mm, 20 * mm]))
    for edition in ("D1", "D2", "D3"):
        story.append(PageBreak())
        story.append(Paragraph("Quorbel-%s: %s" % (edition, texts.EDITION_NAMES[edition]), H1))
        story.append(Paragraph(texts.WORD_BOOK_EDITION[edition], BASE))
        for folder, path in by_edition.get(edition, []):
            src, per_level = loaded[path]
            story.append(Paragraph("Stufenset \u201e%s\u201c (%s)" % (escape(src.name), folder), H2))
            for level in range(1, 13):
                rows = per_level[level]
                story.append(Paragraph("Stufe %d: %d Wörter" % (level, len(rows)), H3))
                story.append(Paragraph("; ".join(row_text(r, edition) for r in rows), SMALL))
            if src.exceptions:
                story.append(Paragraph("Ausnahmen von \u201e%s\u201c" % escape(src.name), H3))
                story.append(Paragraph("; ".join("%s \u2013 gezeigt %s \u2013 auch richtig %s" % tuple(escape(w) for w in e)
                                                 for e in src.exceptions), SMALL))
        for folder, src in sets_of_words.get(edition, []):
            story.append(Paragraph("Wörterset \u201e%s\u201c (%s)" % (escape(src.name), folder), H2))
            story.append(Paragraph("; ".join(row_text(f, edition) for _, _, f in src.rows), SMALL))
    build(os.path.join(out, "daten-pro", "woerter_quorbel-d.pdf"), "Quorbel-D: die Wörterlisten",
          "Die Wörter aller mitgelieferten Stufensets und Wörtersets", story)


def guide(out):
    story = [Spacer(1, 40 * mm), Paragraph("QUORBEL-D", TITLE),
             Paragraph("Begleitheft für Lehrerinnen, Lehrer und Eltern", ParagraphStyle(
                 "sub", parent=TITLE, fontSize=14, leading=18)),
             Spacer(1, 12 * mm)]
    story += paragraphs(texts.GUIDE_COVER)
    story.append(PageBreak())
    for section in texts.GUIDE:
        if section == "D1-TABLE" or section == "D2-TABLE" or section == "D3-TABLE":
            story += parameter_table(section[:2])
        elif section == "PAGE":
            story.append(PageBreak())
        else:
            story += paragraphs(section)
    build(os.path.join(out, "daten", "Begleitheft-QUORBEL-D.pdf"), "Begleitheft Quorbel-D",
          "Begleitheft zu den Lernspielen Quorbel-D1, D2 und D3", story)


def sheet(out, tools):
    rows = [["Fehlerart", "Beispiel", "Striche", "Summe", "Training"]]
    rows += [[a, b, "", "", c] for a, b, c in texts.SHEET_ROWS]
    data = [[Paragraph(c, CELL_HEAD if r == 0 else ParagraphStyle("sc", parent=BASE, fontSize=9, leading=11))
             for c in row] for r, row in enumerate(rows)]
    t = Table(data, colWidths=[46 * mm, 34 * mm, 38 * mm, 14 * mm, 38 * mm], rowHeights=[None] + [11 * mm] * (len(rows) - 1))
    t.setStyle(TableStyle([("GRID", (0, 0), (-1, -1), 0.6, colors.black),
                           ("BACKGROUND", (0, 0), (-1, 0), colors.HexColor("#dde6f5")),
                           ("VALIGN", (0, 0), (-1, -1), "MIDDLE")]))
    head = Table([[Paragraph("Name: ______________________", BASE), Paragraph("Klasse: ________", BASE)],
                  [Paragraph("Datum: ______________________", BASE), Paragraph("Diktat: ________", BASE)]],
                 colWidths=[100 * mm, 70 * mm])
    story = [Paragraph("Fehleranalysebogen", ParagraphStyle("st", parent=TITLE, fontSize=20, spaceAfter=6)),
             head, Spacer(1, 4 * mm), t, Spacer(1, 4 * mm)]
    story += paragraphs(texts.SHEET_NOTE)
    pdf = os.path.join(out, "daten", "fehleranalysebogen.pdf")
    build(pdf, "Fehleranalysebogen Quorbel-D", "Fehler eines Diktats nach Fehlerarten zählen", [KeepTogether(story)])
    picture(pdf, os.path.join(out, "graphic", "fehleranalysebogen.pcx"), tools)


def picture(pdf, pcx, tools):
    """The PDF's first page as a PCX picture SHEET_WIDTH pixels wide; pure black becomes
    BLACK_SHOWN so that it shows."""
    from PIL import Image

    os.makedirs(os.path.dirname(pcx), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        base = os.path.join(tmp, "page")
        subprocess.run(["pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-scale-to-x", str(SHEET_WIDTH),
                        "-scale-to-y", "-1", pdf, base], check=True)
        image = Image.open(base + ".ppm").convert("RGB")
        pixels = [BLACK_SHOWN if p == (0, 0, 0) else p for p in image.getdata()]
        image.putdata(pixels)
        image.save(base + "-shown.ppm")
        subprocess.run([os.path.join(tools, "ppm2pcx"), base + "-shown.ppm", pcx], check=True)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, tools = argv[1], argv[2]
    guide(out)
    sheet(out, tools)
    word_book(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
