"""Game colour sets: the game screen's background and panels at the places where the game
puts them (editions D1 and D3 share one layout, D2 has its own)."""

import math

import avatars
import scenes
import widgets
from draw import Canvas, darker, key_mask, lighter, mix, rng
from PIL import Image

SCREEN = (1024, 768)

LAYOUT_D13 = {
    "field": (388, 12, 621, 501),
    "animal": (16, 145, 360, 280),
    "timebar": (17, 482),
    "menu_button": (19, 439),
    "info_button": (200, 439),
    "level_icon": (750, 660),
    "difficulty_icon": (750, 700),
    "chart": (17, 531),
    "progress": ((630, 580), (670, 580)),
    "infobg": (734, 531),
    "titles": {"titel-d1.pcx": "D1", "titel-d3.pcx": "D3"},
    "title_size": (370, 130),
    "separator": True,
    "info": True,
}

LAYOUT_D2 = {
    "field": (10, 50, 1000, 225),
    "animal": (734, 292, 280, 223),
    "timebar": (10, 290),
    "menu_button": (27, 480),
    "info_button": None,
    "level_icon": (745, 660),
    "difficulty_icon": (745, 700),
    "chart": (17, 531),
    "progress": ((630, 580), (670, 580)),
    "infobg": (734, 531),
    "titles": {"titel-d2.pcx": "D2"},
    "title_size": (1020, 48),
    "separator": False,
    "info": False,
}

TAGLINES = {
    "D1": ("Fallende Buchstaben", "drehen, spiegeln, Wörter bauen"),
    "D2": ("Den falschen Buchstaben finden", ""),
    "D3": ("Richtig schreiben", "die richtige Schreibweise finden"),
}

THEMES = {
    "Wiese": {
        "sky": ((92, 166, 234), (200, 234, 252)),
        "hills": ((124, 192, 92), (98, 172, 70)),
        "frame": (120, 88, 56),
        "panel": (252, 248, 234),
        "panel_edge": (176, 146, 100),
        "panel_text": (96, 76, 50),
        "field": ((212, 234, 252), (248, 252, 255)),
        "button": (58, 138, 66),
        "blink": (240, 160, 40),
        "title_edge": (30, 80, 140),
        "inner": (232, 226, 210),
        "separator": (150, 180, 220),
        "pointer": (50, 50, 70),
        "night": False,
        # the nine colours of "_settings.txt"
        "settings": [0x1A3C8C, 0x1F5FBF, 0xC0392B, 0x1E7A1E, 0x1E4E9A, 0x4AA3F0, 0x1E5FA8, 0xD03030, 0x5A3C1E],
    },
    "Nacht": {
        "sky": ((8, 12, 46), (52, 40, 112)),
        "hills": ((26, 44, 70), (18, 32, 54)),
        "frame": (96, 104, 170),
        "panel": (34, 40, 84),
        "panel_edge": (112, 122, 200),
        "panel_text": (200, 206, 250),
        "field": ((14, 18, 58), (40, 44, 104)),
        "button": (72, 82, 176),
        "blink": (224, 160, 40),
        "title_edge": (10, 10, 40),
        "inner": (22, 26, 60),
        "separator": (110, 120, 210),
        "pointer": (250, 230, 120),
        "night": True,
        "settings": [0xFFE060, 0xFFE060, 0xFF9E40, 0x90FF90, 0x90C8FF, 0x40C0FF, 0x1E78C8, 0xFF6060, 0xC0C8FF],
    },
}

SETS = [
    ("graphic_game001", "Wiese", LAYOUT_D13, "#D1#\r\n#D3#\r\n"),
    ("graphic_game002", "Nacht", LAYOUT_D13, "#D1#\r\n#D3#\r\n"),
    ("graphic_game003", "Wiese breit", LAYOUT_D2, "#D2#\r\n"),
]
THEME_OF = {"graphic_game001": "Wiese", "graphic_game002": "Nacht", "graphic_game003": "Wiese"}

_backgrounds = {}


# ---- the background ---------------------------------------------------------------------

def background(folder):
    """The set's background at its size (made once)."""
    im = _backgrounds.get(folder)
    if im is not None:
        return im
    t = THEMES[THEME_OF[folder]]
    lay = SETS_BY_FOLDER[folder][2]
    c = Canvas(*SCREEN)
    c.vgradient(0, 0, 1024, 768, t["sky"][0], t["sky"][1], band=16)
    r = rng(folder, "background")
    if t["night"]:
        # the title pictures (at the top left) show the lettering: no star there
        c.stars(r, 220, 1024, 600, (250, 250, 220), (0.8, 1.0, 1.3, 1.8), clear=[(0, 0) + lay["title_size"]])
        c.circle(706, 548, 18, fill=(246, 244, 220))
        c.circle(715, 542, 16, fill=mix(t["sky"][0], t["sky"][1], 0.7))
    else:
        for _ in range(7):
            scenes.cloud(c, r.uniform(0, 980), r.uniform(20, 420), r.uniform(0.8, 1.6))
    # hills along the bottom
    for k, (base, amp, col) in enumerate(((600, 40, t["hills"][0]), (660, 30, t["hills"][1]))):
        ph = r.uniform(0, 6.3)
        pts = [(0, 768)] + [(x, base - amp * (0.5 + 0.5 * math.sin(ph + x / 1024 * math.pi * (3 + k))))
                            for x in range(0, 1025, 8)] + [(1024, 768)]
        c.polygon(pts, fill=col)
    # frames of the field and the animal
    fx, fy, fw, fh = lay["field"]
    c.rect(fx - 6, fy - 6, fx + fw + 6, fy + fh + 6, fill=darker(t["frame"], 0.3), radius=10)
    c.rect(fx - 4, fy - 4, fx + fw + 4, fy + fh + 4, fill=t["frame"], radius=8)
    ax, ay, aw, ah = lay["animal"]
    c.rect(ax - 6, ay - 6, ax + aw + 6, ay + ah + 6, fill=darker(t["frame"], 0.3), radius=10)
    c.rect(ax - 4, ay - 4, ax + aw + 4, ay + ah + 4, fill=t["frame"], radius=8)
    c.rect(ax, ay, ax + aw, ay + ah, fill=t["inner"])
    im = c.finish()
    # the field itself lies on the background too (the game cuts it out when the set
    # has no field picture)
    im.paste(field_picture(folder), (fx, fy))
    _backgrounds[folder] = im
    return im


def piece(folder, x, y, w, h):
    """A canvas starting from the background's rectangle (an opaque picture that fits
    its place)."""
    return Canvas(w, h, base=background(folder).crop((x, y, x + w, y + h)))


def field_picture(folder):
    t = THEMES[THEME_OF[folder]]
    _, _, fw, fh = SETS_BY_FOLDER[folder][2]["field"]
    c = Canvas(fw, fh)
    c.vgradient(0, 0, fw, fh, t["field"][0], t["field"][1], band=12)
    r = rng(folder, "field")
    if t["night"]:
        c.stars(r, fw * fh // 4000, fw, fh * 0.7, (150, 150, 200), (0.7, 1.0, 1.2))
    return c.finish()


# ---- panels -----------------------------------------------------------------------------

def title_picture(folder, edition):
    t = THEMES[THEME_OF[folder]]
    w, h = SETS_BY_FOLDER[folder][2]["title_size"]
    c = piece(folder, 0, 0, w, h)
    line1, line2 = TAGLINES[edition]
    if h >= 100:
        x = widgets.tiles(c, 18, 12, "QUORBEL", 42, 5, tilt=4)
        c.rect(18, 72, 78, 108, fill=(250, 250, 250), radius=8)
        c.rect(21, 75, 75, 105, fill=(220, 60, 50), radius=6)
        c.text(48, 90, edition, 24, (255, 255, 255), anchor="mm")
        c.text(90, 78, line1, widgets.fit_size(c, line1, 22, w - 100), (255, 255, 255), anchor="lm",
               stroke=3, stroke_fill=t["title_edge"])
        c.text(90, 104, line2, widgets.fit_size(c, line2, 17, w - 100), (255, 255, 255), anchor="lm",
               stroke=3, stroke_fill=t["title_edge"])
    else:
        x = widgets.tiles(c, 12, 6, "QUORBEL", 34, 4, tilt=4)
        c.rect(x + 12, 8, x + 66, 40, fill=(250, 250, 250), radius=7)
        c.rect(x + 15, 11, x + 63, 37, fill=(220, 60, 50), radius=5)
        c.text(x + 39, 24, edition, 20, (255, 255, 255), anchor="mm")
        c.text(x + 84, 24, line1, 26, (255, 255, 255), anchor="lm", stroke=3, stroke_fill=t["title_edge"])
    return c.finish()


def button_picture(folder, kind, state):
    """The main-menu or the info button in a state."""
    t = THEMES[THEME_OF[folder]]
    lay = SETS_BY_FOLDER[folder][2]
    x, y = lay["menu_button"] if kind == "menu" else lay["info_button"]
    c = piece(folder, x, y, 170, 38)
    label, icon = ("Hauptmenü", widgets.home_icon) if kind == "menu" else ("Info", widgets.info_icon)
    widgets.button(c, 0, 0, 170, 38, label, t["button"], state=state, blink=t["blink"], size=17, icon=icon)
    return c.finish()


def timebar_picture(folder):
    t = THEMES[THEME_OF[folder]]
    x, y = SETS_BY_FOLDER[folder][2]["timebar"]
    c = piece(folder, x, y, 360, 40)
    c.rect(0, 0, 360, 40, fill=darker(t["frame"], 0.3), radius=8)
    c.rect(1, 1, 359, 39, fill=t["frame"], radius=7)
    c.rect(4, 4, 356, 36, fill=(250, 250, 250), radius=4)
    steps = 44
    for i in range(steps):
        x0 = 5 + i * 350 / steps
        col = mix((96, 196, 80), (250, 214, 60), i / (steps / 2)) if i < steps / 2 else \
            mix((250, 214, 60), (232, 76, 60), (i - steps / 2) / (steps / 2))
        c.rect(x0, 5, 5 + (i + 1) * 350 / steps, 35, fill=col)
    for i in range(1, 10):
        xx = 5 + i * 35
        c.rect(xx - 0.5, 28, xx + 0.5, 35, fill=darker((250, 214, 60), 0.5))
    return c.finish()


def pointer_picture(folder):
    t = THEMES[THEME_OF[folder]]
    c = Canvas(12, 38, mode="RGBA")
    edge = (250, 250, 250) if not t["night"] else (40, 40, 60)
    c.rect(0, 0, 12, 38, fill=edge, radius=4)
    c.rect(2, 2, 10, 36, fill=t["pointer"], radius=3)
    return c.finish(bg=(200, 200, 120))


def chart_picture(folder):
    t = THEMES[THEME_OF[folder]]
    x, y = SETS_BY_FOLDER[folder][2]["chart"]
    c = piece(folder, x, y, 600, 220)
    c.rect(0, 0, 600, 220, fill=t["panel_edge"], radius=10)
    c.rect(2, 2, 598, 218, fill=t["panel"], radius=9)
    # the big times are drawn over the flat strip at the top, after these captions
    c.text(10, 14, "Mittlere Zeit", 15, t["panel_text"], anchor="lm")
    c.text(345, 14, "Bestzeit", 15, t["panel_text"], anchor="lm")
    grid = mix(t["panel"], t["panel_edge"], 0.35)
    for s in range(1, 8):            # a line for each second: bar height (800 - t) x 192 / 750
        yy = 749 - (800 - s * 100) * 192 / 750 - y
        c.rect(4, yy, 596, yy + 1, fill=grid)
        c.text(594, yy - 1, "%d s" % s, 10, mix(t["panel"], t["panel_text"], 0.6), anchor="rb")
    c.rect(4, 217, 596, 218, fill=t["panel_edge"])
    return c.finish()


def progress_picture(folder):
    t = THEMES[THEME_OF[folder]]
    x, y = SETS_BY_FOLDER[folder][2]["progress"][0]
    c = piece(folder, x, y, 30, 170)
    c.rect(0, 0, 30, 170, fill=darker(t["frame"], 0.3), radius=6)
    c.rect(1, 1, 29, 169, fill=t["frame"], radius=5)
    c.rect(4, 4, 26, 166, fill=t["inner"])
    for k in range(1, 4):
        yy = 4 + k * 162 / 4
        c.rect(4, yy, 26, yy + 1, fill=mix(t["inner"], t["frame"], 0.3))
    return c.finish()


def infobg_picture(folder):
    t = THEMES[THEME_OF[folder]]
    x, y = SETS_BY_FOLDER[folder][2]["infobg"]
    c = piece(folder, x, y, 290, 237)
    c.rect(0, 0, 290 + 20, 237 + 20, fill=t["panel_edge"], radius=12)
    c.rect(3, 3, 290 + 20, 237 + 20, fill=t["panel"], radius=10)
    c.rect(12, 105, 278, 107, fill=mix(t["panel"], t["panel_edge"], 0.5))
    return c.finish()


def level_icon(folder, n):
    t = THEMES[THEME_OF[folder]]
    c = Canvas(250, 34, mode="RGBA")
    col = widgets.LEVEL_COLOURS[n - 1]
    widgets.pill(c, 0, 0, 250, 34, col)
    c.text(14, 17, "Stufe %d" % n, 19, (255, 255, 255), anchor="lm", stroke=1, stroke_fill=darker(col, 0.4))
    for i in range(12):
        cx = 118 + i * 10.4
        c.circle(cx, 17, 4, fill=(255, 255, 255) if i < n else darker(col, 0.25))
    return c.finish(bg=t["panel"])


def difficulty_icon(folder, n):
    t = THEMES[THEME_OF[folder]]
    c = Canvas(250, 34, mode="RGBA")
    label, col = widgets.DIFFICULTIES[n - 1]
    widgets.pill(c, 0, 0, 250, 34, col)
    c.text(14, 17, label, 19, (255, 255, 255), anchor="lm", stroke=1, stroke_fill=darker(col, 0.4))
    for i in range(3):
        widgets.star(c, 170 + i * 26, 17, 11, 4.8, (255, 220, 60) if i < n else darker(col, 0.25))
    return c.finish(bg=t["panel"])


def start_button(folder, frame):
    """The start button: two blink frames (1, 2) and pressed (3)."""
    t = THEMES[THEME_OF[folder]]
    c = Canvas(300, 100, mode="RGBA")
    col = (60, 170, 70) if frame != 2 else (90, 200, 90)
    state = widgets.PRESSED if frame == 3 else widgets.NORMAL
    if frame == 2:
        c.rect(0, 0, 300, 100, fill=(255, 240, 120), radius=34)
    widgets.button(c, 6, 6, 294, 94, "Start", col, state=state, size=44, radius=30,
                   icon=lambda cc, x, y, r, colour: widgets.triangle(cc, x, y, r * 2, "right", colour))
    return c.finish(bg=t["field"][0])


def separator_picture(folder):
    t = THEMES[THEME_OF[folder]]
    c = Canvas(621, 3)
    c.hgradient(0, 0, 621, 3, lighter(t["separator"], 0.4), t["separator"], band=16)
    c.rect(0, 1, 621, 2, fill=darker(t["separator"], 0.2))
    return c.finish()


def infomsg_picture(folder):
    """The help that the info button shows: D1's keys and mouse."""
    t = THEMES[THEME_OF[folder]]
    c = Canvas(800, 400)
    panel, text, edge = (252, 250, 240), (50, 46, 40), (60, 100, 170)
    if t["night"]:
        panel, text, edge = (30, 34, 76), (230, 232, 255), (120, 130, 220)
    c.rect(0, 0, 800, 400, fill=edge)
    c.rect(4, 4, 796, 396, fill=panel, radius=10)
    c.rect(4, 4, 796, 52, fill=edge)
    c.text(400, 28, "So wird gespielt", 28, (255, 255, 255), anchor="mm")
    keycol = (250, 250, 250) if not t["night"] else (200, 206, 240)
    c.text(24, 76, "Tastatur", 20, edge if not t["night"] else (200, 200, 255), anchor="lm")

    def arrow_key(d):
        return lambda cc, x, y, s, col: widgets.arrow(cc, x, y, s, d, col)

    rows = [
        ([("", arrow_key("left")), ("", arrow_key("right"))], "Buchstaben schieben"),
        ([("", arrow_key("up"))], "Buchstaben drehen"),
        ([("S", None)], "Buchstaben spiegeln"),
        ([("", arrow_key("down"))], "fallen lassen"),
        ([("Leertaste", None), ("X", None)], "wegwerfen"),
        ([("Enter", None)], "Spiel starten"),
        ([("Esc", None)], "zurück zum Hauptmenü"),
    ]
    # seven rows of keys (33 high with their shadow) that end well above the foot band at 366
    y = 94
    for keys, what in rows:
        x = 24
        for i, (label, drawn) in enumerate(keys):
            w = 36 if not label or len(label) == 1 else 12 + len(label) * 10
            x = widgets.keycap(c, x, y, label, w, 30, 15, keycol, (40, 40, 50), drawn) + 6
            if label == "Leertaste":
                c.text(x + 2, y + 14, "oder", 14, text, anchor="lm")
                x += 40
        c.text(max(x + 6, 150), y + 14, what, 17, text, anchor="lm")
        y += 38
    # the mouse
    c.rect(400, 66, 402, 360, fill=mix(panel, edge, 0.4))
    c.text(424, 76, "Maus", 20, edge if not t["night"] else (200, 200, 255), anchor="lm")
    mx, my = 500, 200
    c.ellipse(mx - 56, my - 90, mx + 56, my + 100, fill=darker(keycol, 0.1))
    c.ellipse(mx - 52, my - 86, mx + 52, my + 96, fill=keycol)
    c.rect(mx - 1.5, my - 86, mx + 1.5, my - 10, fill=(120, 120, 130))
    c.rect(mx - 52, my - 12, mx + 52, my - 9, fill=(120, 120, 130))
    c.pieslice(mx - 52, my - 86, mx + 52, my + 66, 180, 270, (110, 180, 250))       # left button
    c.pieslice(mx - 52, my - 86, mx + 52, my + 66, 270, 360, (250, 150, 120))       # right button
    c.rect(mx - 8, my - 66, mx + 8, my - 30, fill=(80, 80, 90), radius=7)           # wheel
    c.rect(mx - 5, my - 62, mx + 5, my - 34, fill=(250, 210, 90), radius=5)
    notes = [
        ((110, 180, 250), "linke Taste", ["über der Wortzeile: drehen", "in der Wortzeile: dorthin", "fallen lassen"]),
        ((250, 210, 90), "Rad (mittlere Taste)", ["wegwerfen"]),
        ((250, 150, 120), "rechte Taste", ["spiegeln"]),
    ]
    y = 80
    for col, head, lines in notes:
        c.circle(588, y + 12, 8, fill=col, outline=darker(col, 0.4), width=1.5)
        c.text(602, y + 12, head, 16, text, anchor="lm")
        for k, line in enumerate(lines):
            c.text(602, y + 34 + k * 20, line, 14, text, anchor="lm")
        y += 42 + 20 * len(lines) + 8
    c.rect(4, 366, 796, 396, fill=mix(panel, edge, 0.15))
    c.text(400, 381, "Setze die fallenden Buchstaben zum Wort zusammen.  Ein Klick schließt die Hilfe.",
           15, text, anchor="mm")
    return c.finish()


# ---- the whole screen (thumbnail, contact sheet) ----------------------------------------

def compose(folder, edition=None):
    """The game screen of an edition (the set's first by default) as the game puts it
    together from this set, with a sample animal."""
    lay = SETS_BY_FOLDER[folder][2]
    im = background(folder).copy()

    def put(p, xy):
        im.paste(p, xy, key_mask(p))

    first = list(lay["titles"].values())[0]
    edition = edition or first
    put(title_picture(folder, edition), (0, 0))
    put(infobg_picture(folder), lay["infobg"])
    put(timebar_picture(folder), lay["timebar"])
    put(pointer_picture(folder), (lay["timebar"][0] + 1 + 120, lay["timebar"][1] + 1))
    put(chart_picture(folder), lay["chart"])
    put(button_picture(folder, "menu", widgets.NORMAL), lay["menu_button"])
    if lay["info_button"] and edition == first:   # only D1 has the info button
        put(button_picture(folder, "info", widgets.NORMAL), lay["info_button"])
    put(progress_picture(folder), lay["progress"][0])
    put(progress_picture(folder), lay["progress"][1])
    put(level_icon(folder, 3), lay["level_icon"])
    put(difficulty_icon(folder, 2), lay["difficulty_icon"])
    fx, fy, fw, fh = lay["field"]
    put(field_picture(folder), (fx, fy))
    sb = start_button(folder, 1)
    put(sb, (fx + (fw - sb.width) // 2, fy + (fh - sb.height) // 2))
    ax, ay, aw, ah = lay["animal"]
    animal = avatars.picture(*avatars_sample()).resize((aw, ah), Image.LANCZOS) if (aw, ah) != (360, 280) \
        else avatars.picture(*avatars_sample())
    im.paste(animal, (ax, ay))
    return im


def avatars_sample():
    scene, figures, _ = avatars.ANIMALS[4]
    return scene, figures[1], 0, "avatar001-5-2"


def thumbnail(folder, edition=None):
    return compose(folder, edition).reduce(4)


# ---- the set's files ---------------------------------------------------------------------

SETS_BY_FOLDER = {s[0]: s for s in SETS}


def jobs():
    out = []
    for folder, name, lay, compat in SETS:
        def add(name, *maker):
            out.append(("%s/%s" % (folder, name), maker))
        add("background.pcx", background, folder)
        for title, edition in lay["titles"].items():
            add(title, title_picture, folder, edition)
        add("infobg.pcx", infobg_picture, folder)
        add("gamefield.pcx", field_picture, folder)
        if lay["separator"]:
            add("trennlinie.pcx", separator_picture, folder)
        add("timebar.pcx", timebar_picture, folder)
        add("timebar_t.pcx", pointer_picture, folder)
        add("balkendiagramm.pcx", chart_picture, folder)
        for suffix, state in (("", widgets.NORMAL), ("2", widgets.BLINK), ("_m", widgets.HOVER),
                              ("_p", widgets.PRESSED)):
            add("hauptmenu%s.pcx" % suffix, button_picture, folder, "menu", state)
        if lay["info_button"]:
            for suffix, state in (("", widgets.NORMAL), ("_m", widgets.HOVER), ("_p", widgets.PRESSED)):
                add("info%s.pcx" % suffix, button_picture, folder, "info", state)
        add("infobalken.pcx", progress_picture, folder)
        for n in range(1, 13):
            add("stufe%d.pcx" % n, level_icon, folder, n)
        for n in range(1, 4):
            add("schwierigkeit%d.pcx" % n, difficulty_icon, folder, n)
        add("startknopf1.pcx", start_button, folder, 1)
        add("startknopf2.pcx", start_button, folder, 2)
        add("Startknopf_gedrueckt.pcx", start_button, folder, 3)
        if lay["info"]:
            add("infomsg-d1.pcx", infomsg_picture, folder)
        add("thumbnail.pcx", thumbnail, folder)
        # The other editions that share the set preview their own screen.
        for edition in list(lay["titles"].values())[1:]:
            add("thumbnail-%s.pcx" % edition.lower(), thumbnail, folder, edition)
    return out


def texts():
    out = {}
    for folder, name, lay, compat in SETS:
        t = THEMES[THEME_OF[folder]]
        out[folder + "/_settings.txt"] = "".join("%06X\r\n" % v for v in t["settings"])
        out[folder + "/_compat.txt"] = compat
        out[folder + "/_name.txt"] = name + "\r\n"
    return out
