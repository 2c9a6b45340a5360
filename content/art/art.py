"""art.py OUT TOOLS: draws every picture of the shipped content into the
program-folder root OUT: the picture sets, success pictures, champion and start screens, the
game and menu colour sets with their text files and the menu sets' name font.

Pictures are drawn as PPM and written as PCX by TOOLS/ppm2pcx (the library's own writer);
the name font comes from TOOLS/vexa_fontgen. Every picture must be listed with its size in
manifest.txt and every picture listed there must be made. Deterministic: every random
number comes from a generator seeded by the picture's name.

art.py --sheet FILE.png draws a contact sheet (menu, game screens, animals, vehicles, success
pictures, start screens, the shipped letter sheets) instead and writes nothing else.
"""

import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avatars  # noqa: E402
import gameset  # noqa: E402
import launcher  # noqa: E402
import menuset  # noqa: E402
import success  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The name font of the menu colour sets: Liberation Sans Bold with the cells of a 48-point font.
NAMEFONT = ["namefont", "51", "47", "38", "9", "48", "LiberationSans-Bold.ttf"]


def expand(pattern):
    """The paths of a manifest pattern: {a..b} numbers (as wide as a), {x,y} words."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    body = m.group(1)
    r = re.fullmatch(r"(\d+)\.\.(\d+)", body)
    if r:
        width = len(r.group(1)) if r.group(1).startswith("0") else 1
        items = ["%0*d" % (width, n) for n in range(int(r.group(1)), int(r.group(2)) + 1)]
    else:
        items = body.split(",")
    out = []
    for item in items:
        out.extend(expand(pattern[:m.start()] + item + pattern[m.end():]))
    return out


def manifest():
    """{path: (width, height) or None} of manifest.txt."""
    entries = {}
    with open(os.path.join(HERE, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            size = None if parts[1] == "-" else (int(parts[1]), int(parts[2]))
            for p in expand(parts[0]):
                entries[p] = size
    return entries


def all_jobs():
    return avatars.jobs() + success.jobs() + gameset.jobs() + menuset.jobs() + launcher.jobs()


def all_texts():
    texts = dict(avatars.TEXTS)
    texts.update(gameset.texts())
    texts.update(menuset.texts())
    return texts


def draw(job):
    """Draws one picture into the scratch folder; returns (path, size, PPM file)."""
    path, (maker, *args), scratch = job
    im = maker(*args)
    ppm = os.path.join(scratch, path.replace("/", "__") + ".ppm")
    im.save(ppm, "PPM")
    return path, im.size, ppm


def generate(out, tools):
    entries = manifest()
    jobs = all_jobs()
    paths = [p for p, _ in jobs]
    if len(set(paths)) != len(paths):
        raise SystemExit("art: a picture is made twice")
    wanted = {p for p, s in entries.items() if p.endswith(".pcx")}
    if set(paths) != wanted:
        raise SystemExit("art: pictures made and listed differ: %s" % sorted(set(paths) ^ wanted))
    scratch = tempfile.mkdtemp(prefix="art-")
    try:
        # Group by folder so that each worker draws a colour set's background once.
        groups = {}
        for p, maker in jobs:
            groups.setdefault(p.split("/", 1)[0], []).append((p, maker, scratch))
        work = sorted(groups.values(), key=lambda g: (-len(g), g[0][0]))
        with multiprocessing.get_context("fork").Pool(int(os.environ.get("ART_JOBS", "2"))) as pool:
            done = [r for group in pool.imap(draw_group, work) for r in group]
        pairs = []
        for path, size, ppm in sorted(done):
            if entries[path] != size:
                raise SystemExit("art: %s is %dx%d, the manifest says %dx%d" % ((path,) + size + entries[path]))
            target = os.path.join(out, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            pairs += [ppm, target]
        for i in range(0, len(pairs), 200):
            subprocess.run([os.path.join(tools, "ppm2pcx")] + pairs[i:i + 200], check=True)
    finally:
        shutil.rmtree(scratch)
    for path, text in sorted(all_texts().items()):
        if path not in entries:
            raise SystemExit("art: %s is not in the manifest" % path)
        target = os.path.join(out, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(text.encode("cp1252"))
    for folder, _ in menuset.SETS:
        target = os.path.join(out, folder, "namefont.fnt")
        subprocess.run([os.path.join(tools, "vexa_fontgen"), "--one", target] + NAMEFONT, check=True)


def draw_group(group):
    return [draw(job) for job in group]


def contact_sheet(name):
    from PIL import Image, ImageDraw
    from draw import font
    parts = []
    parts.append(("Menü (Standard, D1)", menuset.compose("graphic_menu001")))
    parts.append(("Menü (Nacht, D3, Gag gelöst)", menuset.compose("graphic_menu002", "-d3", False)))
    parts.append(("Spiel D1/D3 (Wiese)", gameset.compose("graphic_game001")))
    parts.append(("Spiel D1/D3 (Nacht)", gameset.compose("graphic_game002")))
    parts.append(("Spiel D2 (Wiese breit)", gameset.compose("graphic_game003")))
    parts.append(("Hilfe D1", gameset.infomsg_picture("graphic_game001")))

    def grid(title, makers, cols):
        ims = [m[0](*m[1:]) for m in makers]
        w, h = ims[0].size
        g = Image.new("RGB", (cols * (w + 4), ((len(ims) + cols - 1) // cols) * (h + 4)), (255, 255, 255))
        for i, im in enumerate(ims):
            g.paste(im, ((i % cols) * (w + 4), (i // cols) * (h + 4)))
        return title, g

    parts.append(grid("Tiere (avatar001)", [m for p, m in avatars.jobs() if p.startswith("avatar001")], 8))
    parts.append(grid("Fahrzeuge (avatar002)", [m for p, m in avatars.jobs() if p.startswith("avatar002")], 8))
    parts.append(grid("Erfolgsbilder, Champion", [m for p, m in success.jobs()], 8))
    parts.append(grid("Startbildschirm", [m for p, m in launcher.jobs()], 2))
    # The letter sheets as the game reads them from the shipped sets (typeforge renders them).
    shipped = os.path.join(HERE, "..", "shipped")
    for folder, size in (("charset001", 48), ("charset002", 56), ("charset003", 80)):
        sheets = [Image.open(os.path.join(shipped, folder, f + ".pcx")).convert("RGB")
                  for f in ("chs01", "chs01_m", "chs02", "wrong", "right", "verstuemmelt")]
        w, h = sheets[0].size
        g = Image.new("RGB", (2 * (w + 4), 3 * (h + 4)), (255, 255, 255))
        for i, im in enumerate(sheets):
            g.paste(im, ((i % 2) * (w + 4), (i // 2) * (h + 4)))
        parts.append(("Buchstaben %s (%d px): chs01, chs01_m, chs02, wrong, right, verstuemmelt"
                      % (folder, size), g))
    width = 2 * 1024 + 12
    scaled = []
    for title, im in parts:
        if im.width > width:
            im = im.resize((width, round(im.height * width / im.width)), Image.LANCZOS)
        scaled.append((title, im))
    # two screens side by side where they fit
    rows, i = [], 0
    while i < len(scaled):
        if i + 1 < len(scaled) and scaled[i][1].width + scaled[i + 1][1].width + 12 <= width:
            rows.append([scaled[i], scaled[i + 1]])
            i += 2
        else:
            rows.append([scaled[i]])
            i += 1
    height = sum(max(im.height for _, im in row) + 40 for row in rows)
    sheet = Image.new("RGB", (width, height), (245, 245, 245))
    d = ImageDraw.Draw(sheet)
    y = 0
    for row in rows:
        x = 0
        for title, im in row:
            d.text((x + 4, y + 6), title, font=font(6), fill=(30, 30, 30))
            sheet.paste(im, (x, y + 36))
            x += im.width + 12
        y += max(im.height for _, im in row) + 40
    sheet = sheet.resize((width // 2, height // 2), Image.LANCZOS)
    sheet.save(name)


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--sheet":
        contact_sheet(args[1])
        return
    if len(args) != 2:
        raise SystemExit("usage: art.py OUT TOOLS | art.py --sheet FILE.png")
    generate(args[0], args[1])


if __name__ == "__main__":
    main()
