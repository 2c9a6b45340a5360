"""The launcher's start screen: the three editions, the web page and the end, each area lit
in the active picture."""

from PIL import Image

import widgets
from draw import Canvas, darker, lighter, rng

W, H = 900, 600
AREAS = [
    ((27, 120, 864, 130), "D1", "Fallende Buchstaben", "Buchstaben drehen, spiegeln und zu Wörtern fallen lassen",
     "\U0001F407"),
    ((27, 270, 864, 130), "D2", "Fehler finden", "Den falschen Buchstaben im Wort anklicken", "\U0001F50D"),
    ((27, 420, 864, 130), "D3", "Richtig schreiben", "Die richtige Schreibweise unter vielen wählen",
     "\u270F"),
]
WEB = (27, 560, 500, 28)
END = (530, 560, 225, 28)
COLOURS = [(60, 150, 80), (230, 140, 40), (60, 120, 200)]


def screen(active):
    c = Canvas(W, H)
    c.vgradient(0, 0, W, H, (84, 130, 206), (30, 52, 118), band=12)
    r = rng("launcher")
    layer = c.layer()
    for _ in range(10):
        layer.text(r.uniform(0, W), r.uniform(0, H), r.choice("bdpqnu"), r.uniform(60, 110), (100, 142, 214),
                   anchor="mm")
    c.put_layer(layer)
    x = widgets.tiles(c, 27, 18, "QUORBEL", 56, 6, tilt=5)
    c.text(x + 20, 36, "Lernspiele zum Lesen", 26, (255, 255, 255), anchor="lm", stroke=3, stroke_fill=(20, 34, 90))
    c.text(x + 20, 72, "und Rechtschreiben", 26, (255, 255, 255), anchor="lm", stroke=3, stroke_fill=(20, 34, 90))
    for ((x0, y0, w, h), edition, name, line, figure), col in zip(AREAS, COLOURS):
        face = lighter(col, 0.25) if active else col
        # The lit frame stays inside the area: the launcher copies only the area's rectangle.
        ring = 4 if active else 0
        if active:
            c.rect(x0, y0, x0 + w, y0 + h, fill=(255, 236, 120), radius=16)
        c.rect(x0 + ring, y0 + ring, x0 + w - ring, y0 + h - ring, fill=darker(face, 0.35), radius=16 - ring)
        c.rect(x0 + 3 + ring, y0 + 3 + ring, x0 + w - 3 - ring, y0 + h - 3 - ring, fill=face, radius=14 - ring)
        c.rect(x0 + 22, y0 + 25, x0 + 132, y0 + h - 25, fill=(250, 250, 250), radius=14)
        c.rect(x0 + 26, y0 + 29, x0 + 128, y0 + h - 29, fill=(220, 60, 50), radius=12)
        c.text(x0 + 77, y0 + h / 2, edition, 44, (255, 255, 255), anchor="mm")
        c.text(x0 + 160, y0 + 46, name, 36, (255, 255, 255), anchor="lm", stroke=2, stroke_fill=darker(face, 0.5))
        c.text(x0 + 160, y0 + 92, line, 19, (255, 255, 255) if active else lighter(face, 0.75), anchor="lm")
        c.emoji(figure, x0 + w - 70, y0 + h / 2, 90)
    for (x0, y0, w, h), label in ((WEB, "Zur Homepage von Quorbel"), (END, "Beenden")):
        if active:
            c.rect(x0, y0, x0 + w, y0 + h, fill=(255, 236, 120), radius=8)
        c.text(x0 + w / 2, y0 + h / 2, label, 18, (30, 40, 90) if active else (255, 255, 255), anchor="mm")
    im = c.finish()
    if active:
        # Outside the areas both pictures are the same, pixel for pixel.
        outside = Image.new("L", (W, H), 255)
        for box in [a[0] for a in AREAS] + [WEB, END]:
            x0, y0, w, h = box
            outside.paste(0, (x0, y0, x0 + w, y0 + h))
        im.paste(screen(False), mask=outside)
    return im


def jobs():
    return [("graphic/D-Start-Screen-passiv.pcx", (screen, False)),
            ("graphic/D-Start-Screen-aktiv.pcx", (screen, True))]
