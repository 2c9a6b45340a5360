"""Menu colour sets: the main menu's background, titles, rotor, arrow, buttons, level
pictures, list arrows and info bar, each opaque and cut to fit its place on the background."""

import math

import avatars
import widgets
from draw import Canvas, darker, font, key_mask, lighter, mix, rng, S
from PIL import Image

SCREEN = (1024, 768)

# Places on the menu picture.
TITLE = (32, 25, 850, 90)
TITLE2 = (47, 120, 830, 70)
ROTOR = (892, 42, 120, 120)
ARROW = (47, 245, 540, 50)
BUTTONS = {   # name: (x, y, w, h, label)
    "ende": (47, 473, 165, 64, "Beenden"),
    "quorbel-hp": (47, 391, 165, 64, "Homepage"),
    "optionen": (47, 310, 165, 64, "Optionen"),
    "name-neu": (620, 245, 340, 48, "Neuer Spieler"),
    "laden": (620, 616, 170, 60, "Spielen"),
    "loeschen": (797, 616, 170, 60, "Löschen"),
}
LIST = (630, 302, 330, 296)
LIST_UP = (936, 306)
LIST_DOWN = (936, 570)
INFOBAR = (45, 690, 930, 50)
LEVEL = (225, 565, 340, 44)
DIFFICULTY = (250, 615, 300, 40)
ANIMAL = (222, 310, 360, 238)
# The title gag: a click inside this screen box (both ends included) mends the misspelt word.
GAG_BOX = (836, 158, 872, 186)

EDITIONS = {
    "-d1": ("D1", ("Fallende", "Buchstaben"), "Drehen, spiegeln, fallen lassen:"),
    "-d2": ("D2", ("Fehler", "finden"), "Genau hinsehen, den Fehler finden:"),
    "-d3": ("D3", ("Richtig", "schreiben"), "Die richtige Schreibweise wählen:"),
}
GAG_LINE = "das Spiel mit Wörtern und %s"

THEMES = {
    "Standard": {
        "sky": ((84, 130, 206), (30, 52, 118)),
        "letters": (104, 146, 218),
        "board": (40, 66, 136),
        "board_edge": (140, 170, 230),
        "title_edge": (20, 34, 90),
        "night": False,
        "buttons": {"ende": (206, 70, 64), "quorbel-hp": (40, 150, 170), "optionen": (232, 140, 40),
                    "name-neu": (60, 160, 80), "laden": (60, 160, 80), "loeschen": (200, 70, 70)},
        "arrow": (250, 210, 70),
        "rotor": [(232, 72, 60), (250, 170, 40), (80, 180, 80), (50, 150, 220)],
        # the seven colours of "_settings.txt": info bar text, list colours 1 and 2, menu
        # background, highlight background and text, text of the other rows
        "settings": [0xFFF0A0, 0x1C3460, 0xF0B030, 0x2E5090, 0xF0C040, 0x1C2A50, 0xE8F0FF],
    },
    "Nacht": {
        "sky": ((6, 8, 34), (40, 30, 90)),
        "letters": (30, 36, 84),
        "board": (22, 26, 64),
        "board_edge": (96, 104, 190),
        "title_edge": (6, 6, 30),
        "night": True,
        "buttons": {"ende": (150, 60, 90), "quorbel-hp": (40, 110, 150), "optionen": (170, 110, 40),
                    "name-neu": (50, 120, 90), "laden": (50, 120, 90), "loeschen": (150, 60, 70)},
        "arrow": (230, 190, 90),
        "rotor": [(150, 80, 200), (80, 110, 220), (60, 160, 170), (200, 150, 60)],
        "settings": [0xFFE080, 0x141A3C, 0xE0A030, 0x242C60, 0xE0A030, 0x101030, 0xC8D0FF],
    },
}

SETS = [
    ("graphic_menu001", "Standard"),
    ("graphic_menu002", "Nacht"),
]
THEME_OF = dict(SETS)

_backgrounds = {}


def theme(folder):
    return THEMES[THEME_OF[folder]]


def settings_colour(folder, i):
    v = theme(folder)["settings"][i]
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255)


def background(folder):
    im = _backgrounds.get(folder)
    if im is not None:
        return im
    t = theme(folder)
    c = Canvas(*SCREEN)
    c.vgradient(0, 0, 1024, 768, t["sky"][0], t["sky"][1], band=16)
    r = rng(folder, "background")
    if t["night"]:
        # the title lines show the lettering: no star there
        c.stars(r, 260, 1024, 768, (240, 240, 210), (0.8, 1.0, 1.3, 1.8), clear=[TITLE[:4], TITLE2[:4]])
    # big faint letters that turn and mirror, the game's theme
    layer = c.layer()
    for _ in range(16):
        x, y = r.uniform(0, 1024), r.uniform(180, 760)
        layer.text(x, y, r.choice("bdpqnu"), r.uniform(60, 120), t["letters"], anchor="mm")
    c.put_layer(layer)
    # boards behind the animal with the level pictures and behind the player list
    for x0, y0, x1, y1 in ((210, 298, 594, 664), (610, 236, 976, 684)):
        c.rect(x0, y0, x1, y1, fill=t["board_edge"], radius=14)
        c.rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, fill=t["board"], radius=12)
    x, y, w, h = ANIMAL
    c.rect(x - 4, y - 4, x + w + 4, y + h + 4, fill=t["board_edge"], radius=6)
    c.rect(x, y, x + w, y + h, fill=darker(t["board"], 0.3))
    x, y, w, h = LIST
    c.rect(x - 4, y - 4, x + w + 4, y + h + 4, fill=t["board_edge"], radius=6)
    im = c.finish()
    _backgrounds[folder] = im
    return im


def piece(folder, place):
    x, y, w, h = place[:4]
    return Canvas(w, h, base=background(folder).crop((x, y, x + w, y + h)))


# ---- titles -----------------------------------------------------------------------------

def title_picture(folder, suffix):
    t = theme(folder)
    c = piece(folder, TITLE)
    x = widgets.tiles(c, 6, 8, "QUORBEL", 66, 6, tilt=5)
    edition, words, _ = EDITIONS[suffix]
    c.rect(x + 14, 12, x + 114, 80, fill=(250, 250, 250), radius=12)
    c.rect(x + 18, 16, x + 110, 76, fill=(220, 60, 50), radius=10)
    c.text(x + 64, 46, edition, 40, (255, 255, 255), anchor="mm")
    for k, w in enumerate(words):
        c.text(x + 132, 28 + k * 34, w, widgets.fit_size(c, w, 30, 850 - x - 140), (255, 255, 255), anchor="lm",
               stroke=3, stroke_fill=t["title_edge"])
    return c.finish()


GAG_SIZE = 21
GAG_BASELINE = 58
GAG_STROKE = 2


def gag_layout():
    """Where the second title line's gag line starts and the misspelt p's ink box, in picture
    coordinates: the p lies inside the click box and the line ends inside the picture."""
    f = font(GAG_SIZE)
    gx0, gy0 = GAG_BOX[0] - TITLE2[0], GAG_BOX[1] - TITLE2[1]
    gx1, gy1 = GAG_BOX[2] - TITLE2[0], GAG_BOX[3] - TITLE2[1]
    pre = f.getlength(GAG_LINE % "Buchsta") / S
    box = f.getbbox("p", anchor="ls")
    x = gx0 + 1 - pre - box[0] / S
    ink = (x + pre + box[0] / S, GAG_BASELINE + box[1] / S, x + pre + box[2] / S, GAG_BASELINE + box[3] / S)
    end = x + f.getlength(GAG_LINE % "Buchstapen") / S + GAG_STROKE
    if not (gx0 < ink[0] and ink[2] < gx1 and gy0 < ink[1] and ink[3] < gy1) or end > TITLE2[2]:
        raise SystemExit("art: the title gag's p %r lies outside the click box" % (ink,))
    return x, ink


def title2_picture(folder, suffix, misspelt):
    t = theme(folder)
    c = piece(folder, TITLE2)
    _, _, line = EDITIONS[suffix]
    c.text(0, 30, line, 30, (255, 255, 255), anchor="ls", stroke=3, stroke_fill=t["title_edge"])
    x, _ = gag_layout()
    gag = GAG_LINE % ("Buchstapen" if misspelt else "Buchstaben")
    c.text(x, GAG_BASELINE, gag, GAG_SIZE, (255, 236, 150), anchor="ls", stroke=GAG_STROKE,
           stroke_fill=t["title_edge"])
    return c.finish()


# ---- rotor and arrow --------------------------------------------------------------------

def rotor_frame(folder, n):
    """Frame n (1..60) of the letter wheel; it turns once in 60 frames."""
    t = theme(folder)
    c = piece(folder, ROTOR)
    wheel = Canvas(120, 120, mode="RGBA")
    cx = cy = 60
    wheel.circle(cx, cy, 58, fill=(250, 250, 250))
    for i in range(8):
        wheel.pieslice(cx - 55, cy - 55, cx + 55, cy + 55, i * 45 - 112.5, i * 45 - 67.5, t["rotor"][i % 4])
    for i, ch in enumerate("bdpqbdpq"):
        a = math.radians(i * 45 - 90)
        layer = Canvas(120, 120, mode="RGBA")
        layer.text(cx + 38 * math.cos(a), cy + 38 * math.sin(a) + 1, ch, 24, (255, 255, 255), anchor="mm")
        wheel.put_layer(layer, angle=-i * 45, center=(cx + 38 * math.cos(a), cy + 38 * math.sin(a)))
    wheel.circle(cx, cy, 16, fill=(250, 250, 250))
    wheel.circle(cx, cy, 11, fill=darker(t["rotor"][0], 0.2))
    c.put_layer(wheel, angle=-(n - 1) * 6, center=(cx, cy))
    return c.finish()


def arrow_frame(folder, n):
    """Frame n (1..22) of the arrow towards the new-player button: chevrons run to the right
    and one spacing further in 22 frames."""
    t = theme(folder)
    c = piece(folder, ARROW)
    w = ARROW[2]
    spacing = 40.0
    shift = (n - 1) * spacing / 22
    x = -spacing + shift
    while x < w - 90:
        if x > -20:
            k = max(0.0, min(1.0, (x + 20) / (w - 60)))
            col = mix(darker(t["arrow"], 0.55), t["arrow"], k)
            c.polygon([(x, 8), (x + 14, 8), (x + 30, 25), (x + 14, 42), (x, 42), (x + 16, 25)], fill=col)
        x += spacing
    c.polygon([(w - 52, 2), (w - 2, 25), (w - 52, 48)], fill=t["arrow"])
    return c.finish()


# ---- buttons and pictures -----------------------------------------------------------------

def plus_icon(c, cx, cy, r, colour):
    c.rect(cx - r, cy - r * 0.28, cx + r, cy + r * 0.28, fill=colour)
    c.rect(cx - r * 0.28, cy - r, cx + r * 0.28, cy + r, fill=colour)


def play_icon(c, cx, cy, r, colour):
    widgets.triangle(c, cx, cy, r * 2, "right", colour)


def cross_icon(c, cx, cy, r, colour):
    c.line([(cx - r * 0.8, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.8)], colour, r * 0.5)
    c.line([(cx - r * 0.8, cy + r * 0.8), (cx + r * 0.8, cy - r * 0.8)], colour, r * 0.5)


ICONS = {"name-neu": plus_icon, "laden": play_icon, "loeschen": cross_icon}


def button_picture(folder, name, state):
    t = theme(folder)
    x, y, w, h, label = BUTTONS[name]
    c = piece(folder, (x, y, w, h))
    size = 24 if h >= 60 else 22
    widgets.button(c, 0, 0, w, h, label, t["buttons"][name], state=state, size=size, icon=ICONS.get(name))
    return c.finish()


def level_picture(folder, n):
    c = piece(folder, LEVEL)
    col = widgets.LEVEL_COLOURS[n - 1]
    widgets.pill(c, 0, 0, 340, 44, col)
    c.text(18, 22, "Stufe %d" % n, 24, (255, 255, 255), anchor="lm", stroke=1, stroke_fill=darker(col, 0.4))
    for i in range(12):
        c.circle(146 + i * 15.5, 22, 5.5, fill=(255, 255, 255) if i < n else darker(col, 0.25))
    return c.finish()


def difficulty_picture(folder, n):
    c = piece(folder, DIFFICULTY)
    label, col = widgets.DIFFICULTIES[n - 1]
    widgets.pill(c, 0, 0, 300, 40, col)
    c.text(18, 20, label, 22, (255, 255, 255), anchor="lm", stroke=1, stroke_fill=darker(col, 0.4))
    for i in range(3):
        widgets.star(c, 200 + i * 32, 20, 13, 5.6, (255, 220, 60) if i < n else darker(col, 0.25))
    return c.finish()


def list_arrow(folder, direction, pressed):
    """The list's scroll arrows, on the list's own colour 1."""
    bg = settings_colour(folder, 1)
    row = settings_colour(folder, 3)
    c = Canvas(22, 22, bg=bg)
    face = lighter(row, 0.25) if not pressed else settings_colour(folder, 4)
    c.rect(0, 0, 22, 22, fill=darker(face, 0.35), radius=4)
    c.rect(1, 1, 21, 21, fill=face, radius=3)
    sign = settings_colour(folder, 6) if not pressed else settings_colour(folder, 5)
    widgets.triangle(c, 11, 11, 13, direction, sign)
    return c.finish()


def infobar_picture(folder):
    t = theme(folder)
    c = piece(folder, INFOBAR)
    c.rect(0, 0, 930, 50, fill=t["board_edge"], radius=12)
    c.rect(3, 3, 927, 47, fill=darker(t["board"], 0.25), radius=10)
    return c.finish()


# ---- the whole menu (thumbnail, contact sheet) --------------------------------------------

def compose(folder, suffix="-d1", misspelt=True):
    """The menu as the game puts it together, with a sample player list."""
    im = background(folder).copy()

    def put(p, xy):
        im.paste(p, xy, key_mask(p))

    put(title_picture(folder, suffix), TITLE[:2])
    put(title2_picture(folder, suffix, misspelt), TITLE2[:2])
    put(rotor_frame(folder, 1), ROTOR[:2])
    put(arrow_frame(folder, 1), ARROW[:2])
    for name in BUTTONS:
        put(button_picture(folder, name, widgets.NORMAL), BUTTONS[name][:2])
    put(level_picture(folder, 5), LEVEL[:2])
    put(difficulty_picture(folder, 2), DIFFICULTY[:2])
    # the player list as the menu draws it
    x, y, w, h = LIST
    lst = Canvas(w, h, bg=settings_colour(folder, 1))
    for i, name in enumerate(["Anna", "Ben", "Emil", "Lena", "Mia", "Noah", " "]):
        sel = i == 1
        lst.rect(4, 5 + 41 * i, 298, 43 + 41 * i, fill=settings_colour(folder, 4 if sel else 3))
        lst.text(8, 24 + 41 * i, name, 22, settings_colour(folder, 5 if sel else 6), anchor="lm")
    lst.rect(306, 28, 328, 264, fill=settings_colour(folder, 3))
    lst.rect(307, 29, 327, 263, fill=settings_colour(folder, 1))
    li = lst.finish()
    li.paste(list_arrow(folder, "up", False), (LIST_UP[0] - x, LIST_UP[1] - y))
    li.paste(list_arrow(folder, "down", False), (LIST_DOWN[0] - x, LIST_DOWN[1] - y))
    im.paste(li, (x, y))
    bar = infobar_picture(folder)
    bc = Canvas(930, 50, base=bar)
    bc.text(15 / 2 + 2, 25, "Ben spielt \"Grundwortschatz 1-4\"", 18, settings_colour(folder, 0), anchor="lm")
    im.paste(bc.finish(), INFOBAR[:2])
    scene, figures, _ = avatars.ANIMALS[4]
    animal = avatars.picture(scene, figures[1], 0, "avatar001-5-2")
    # fitted into the 360 x 238 box as the menu does: height 238, width 306, centred
    fitted = animal.resize((306, 238), Image.LANCZOS)
    ax, ay, aw, ah = ANIMAL
    im.paste(fitted, (ax + (aw - 306) // 2, ay))
    return im


def thumbnail(folder, suffix="-d1"):
    return compose(folder, suffix).reduce(4)


def jobs():
    out = []
    for folder, _ in SETS:
        def add(name, *maker):
            out.append(("%s/%s" % (folder, name), maker))
        add("background.pcx", background, folder)
        for suffix in ("-d1", "-d2", "-d3"):
            add("ueberschrift%s.pcx" % suffix, title_picture, folder, suffix)
            add("ueberschrift2%s.pcx" % suffix, title2_picture, folder, suffix, False)
            add("ueberschrift2%sa.pcx" % suffix, title2_picture, folder, suffix, True)
        for n in range(1, 61):
            add("r%d.pcx" % n, rotor_frame, folder, n)
        for n in range(1, 23):
            add("pfeil-%d.pcx" % n, arrow_frame, folder, n)
        for name in BUTTONS:
            for k, state in enumerate((widgets.NORMAL, widgets.HOVER, widgets.PRESSED), 1):
                add("%s-%d.pcx" % (name, k), button_picture, folder, name, state)
        for n in range(1, 13):
            add("stufe-%d.pcx" % n, level_picture, folder, n)
        for n in range(1, 4):
            add("lms-%d.pcx" % n, difficulty_picture, folder, n)
        add("listepfeilhochn.pcx", list_arrow, folder, "up", False)
        add("listepfeilhochp.pcx", list_arrow, folder, "up", True)
        add("listepfeilruntern.pcx", list_arrow, folder, "down", False)
        add("listepfeilrunterp.pcx", list_arrow, folder, "down", True)
        add("infobar.pcx", infobar_picture, folder)
        add("thumbnail.pcx", thumbnail, folder)
        # Editions D2 and D3 preview their own menu.
        for suffix in ("-d2", "-d3"):
            add("thumbnail%s.pcx" % suffix, thumbnail, folder, suffix)
    return out


def texts():
    out = {}
    for folder, name in SETS:
        out[folder + "/_settings.txt"] = "".join("%06X\r\n" % v for v in theme(folder)["settings"])
        out[folder + "/_compat.txt"] = "#D1#\r\n#D2#\r\n#D3#\r\n"
        out[folder + "/_name.txt"] = name + "\r\n"
    return out
