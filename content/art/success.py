"""Success pictures (a passed level) and the champion's picture (all levels passed): words
of praise on rays, fireworks, confetti, stars, rainbows and medals."""

import math

from draw import Canvas, darker, lighter, rng
from widgets import star

W, H = 360, 280

WORDS = [
    "Super!", "Toll!", "Klasse!", "Prima!", "Spitze!", "Bravo!", "Sehr gut!", "Weiter so!",
    "Wunderbar!", "Fantastisch!", "Genial!", "Perfekt!", "Stark!", "Juhu!", "Hurra!", "Großartig!",
    "Ausgezeichnet!", "Gut gemacht!", "Geschafft!", "Meisterhaft!", "Sagenhaft!", "Erstklassig!",
    "Einfach super!", "Du bist klasse!", "Toll gemacht!", "Spitzenklasse!", "Wow!", "Bestens!",
    "Phänomenal!", "Riesig!",
]

PALETTES = [
    ((255, 200, 40), (255, 150, 30), (200, 30, 60)),
    ((90, 200, 250), (40, 140, 230), (20, 60, 160)),
    ((140, 230, 110), (60, 180, 80), (20, 110, 50)),
    ((250, 140, 200), (220, 80, 160), (130, 30, 110)),
    ((200, 160, 250), (140, 100, 230), (70, 40, 150)),
    ((255, 170, 120), (240, 110, 70), (160, 40, 30)),
]


def word(c, text, cy, colour, size=64, width=330, edge=(255, 255, 255)):
    """The word of praise, as large as fits, edged (white unless given) on a dark shadow."""
    while size > 20:
        b = c.text_box(0, 0, text, size)
        if b[2] - b[0] <= width:
            break
        size -= 2
    c.text(W / 2 + 3, cy + 4, text, size, darker(colour, 0.6), anchor="mm", stroke=5, stroke_fill=darker(colour, 0.6))
    c.text(W / 2, cy, text, size, colour, anchor="mm", stroke=5, stroke_fill=edge)


def rays(c, r, p, text):
    c.rect(0, 0, W, H, fill=p[0])
    for i in range(0, 24, 2):
        c.pieslice(-300, -300 + 40, W + 300, H + 300 + 40, i * 15 + 2, i * 15 + 17, p[1])
    c.circle(W / 2, H / 2 + 20, 70, fill=lighter(p[0], 0.4))
    for _ in range(10):
        star(c, r.uniform(20, W - 20), r.uniform(20, H - 20), 12, 5, (255, 255, 255), r.uniform(0, 1))
    word(c, text, H / 2 + 20, p[2])


def fireworks(c, r, p, text):
    c.vgradient(0, 0, W, H, (16, 16, 60), (60, 40, 110), band=14)
    for _ in range(40):
        c.circle(r.uniform(0, W), r.uniform(0, H), r.choice((1, 1, 1.5)), fill=(255, 255, 220))
    colours = [(255, 90, 90), (255, 220, 80), (120, 220, 255), (170, 255, 120), (255, 140, 240)]
    for k in range(5):
        cx, cy = r.uniform(50, W - 50), r.uniform(40, 150)
        col = colours[(k + len(text)) % len(colours)]
        n = r.randint(12, 18)
        rad = r.uniform(34, 56)
        for i in range(n):
            a = 2 * math.pi * i / n
            c.line([(cx + rad * 0.3 * math.cos(a), cy + rad * 0.3 * math.sin(a)),
                    (cx + rad * math.cos(a), cy + rad * math.sin(a))], col, 2.5)
            c.circle(cx + (rad + 6) * math.cos(a), cy + (rad + 6) * math.sin(a), 2.5, fill=lighter(col, 0.5))
    c.rect(0, 240, W, H, fill=(20, 20, 40))
    word(c, text, 210, p[0])


def confetti(c, r, p, text):
    c.vgradient(0, 0, W, H, lighter(p[0], 0.6), lighter(p[1], 0.3), band=14)
    colours = [(240, 70, 70), (250, 200, 40), (70, 170, 240), (90, 200, 90), (200, 90, 220), (255, 140, 40)]
    for _ in range(70):
        x, y = r.uniform(0, W), r.uniform(0, H)
        a = r.uniform(0, math.pi)
        dx, dy = 6 * math.cos(a), 6 * math.sin(a)
        ex, ey = -2.5 * math.sin(a), 2.5 * math.cos(a)
        c.polygon([(x - dx - ex, y - dy - ey), (x + dx - ex, y + dy - ey), (x + dx + ex, y + dy + ey),
                   (x - dx + ex, y - dy + ey)], fill=r.choice(colours))
    for k in range(4):                                          # streamers
        x = 30 + k * 100
        c.line([(x + 20 * math.sin(t / 3), t * 10) for t in range(0, 30)], colours[k], 3)
    c.rect(20, 100, W - 20, 180, fill=p[1], radius=16)               # a banner
    c.rect(26, 106, W - 26, 174, outline=(255, 255, 255), width=2, radius=12)
    word(c, text, 140, (255, 255, 255), 56, 300, edge=darker(p[1], 0.45))


def starry(c, r, p, text):
    c.vgradient(0, 0, W, H, p[2], p[1], band=14)
    for _ in range(16):
        s = r.uniform(6, 16)
        star(c, r.uniform(10, W - 10), r.uniform(10, H - 10), s, s * 0.42, lighter(p[0], 0.4), r.uniform(0, 1))
    star(c, W / 2, 104, 80, 34, (255, 214, 60), 0, outline=(200, 140, 20))
    star(c, W / 2, 108, 58, 25, (255, 236, 120))
    word(c, text, 222, (255, 230, 80))


def rainbow(c, r, p, text):
    c.vgradient(0, 0, W, H, (110, 190, 250), (210, 240, 255), band=12)
    colours = [(230, 60, 60), (250, 150, 40), (250, 220, 50), (80, 190, 80), (60, 140, 230), (130, 80, 200)]
    for i, col in enumerate(colours):
        rr = 170 - i * 14
        c.ellipse(W / 2 - rr, 230 - rr, W / 2 + rr, 230 + rr, fill=col)
    c.ellipse(W / 2 - 86, 230 - 86, W / 2 + 86, 230 + 86, fill=(180, 225, 252))
    for x in (40, 300):
        for dx, dy, rr in ((0, 0, 22), (24, -10, 26), (50, 0, 22)):
            c.circle(x - 20 + dx, 220 + dy, rr, fill=(255, 255, 255))
    c.rect(0, 236, W, H, fill=(110, 190, 80))
    word(c, text, 200, p[1])


def medal(c, r, p, text):
    c.vgradient(0, 0, W, H, lighter(p[0], 0.5), lighter(p[1], 0.2), band=14)
    c.polygon([(140, 0), (170, 0), (196, 110), (166, 110)], fill=(200, 40, 50))     # ribbon
    c.polygon([(220, 0), (190, 0), (164, 110), (194, 110)], fill=(40, 80, 200))
    c.circle(W / 2, 130, 52, fill=(230, 170, 30))
    c.circle(W / 2, 130, 42, fill=(255, 210, 60))
    star(c, W / 2, 132, 30, 13, (240, 180, 30))
    for _ in range(12):
        x, y = r.uniform(10, W - 10), r.uniform(10, 180)
        if abs(x - W / 2) > 70:
            star(c, x, y, 8, 3.5, (255, 255, 255), r.uniform(0, 1))
    word(c, text, 226, p[2])


STYLES = [rays, fireworks, confetti, starry, rainbow, medal]


def success_picture(i):
    c = Canvas(W, H)
    STYLES[i % len(STYLES)](c, rng("success", i), PALETTES[(i * 7 // 6) % len(PALETTES)], WORDS[i])
    return c.finish()


def trophy(c, cx, top, s=1.0):
    gold, dark, light = (246, 190, 40), (196, 130, 20), (255, 232, 120)
    c.pieslice(cx - 60 * s, top - 40 * s, cx + 60 * s, top + 90 * s, 0, 180, gold)       # cup
    c.rect(cx - 60 * s, top, cx + 60 * s, top + 25 * s, fill=gold)
    for side in (-1, 1):                                                            # handles
        x = cx + side * 62 * s
        c.arc(x - 22 * s, top + 4 * s, x + 22 * s, top + 50 * s, 0, 360, dark, 8 * s)
    c.rect(cx - 60 * s, top - 4 * s, cx + 60 * s, top + 6 * s, fill=light)
    c.polygon([(cx - 10 * s, top + 84 * s), (cx + 10 * s, top + 84 * s), (cx + 16 * s, top + 120 * s),
               (cx - 16 * s, top + 120 * s)], fill=dark)
    c.rect(cx - 46 * s, top + 118 * s, cx + 46 * s, top + 134 * s, fill=gold, radius=4 * s)
    c.rect(cx - 56 * s, top + 132 * s, cx + 56 * s, top + 150 * s, fill=(120, 70, 40), radius=4 * s)
    star(c, cx, top + 40 * s, 24 * s, 10 * s, light)
    c.ellipse(cx - 44 * s, top + 8 * s, cx - 30 * s, top + 50 * s, fill=lighter(gold, 0.35))


def champion_picture():
    c = Canvas(W, H)
    c.rect(0, 0, W, H, fill=(40, 60, 160))
    for i in range(0, 24, 2):
        c.pieslice(-300, -300 - 40, W + 300, H + 300 - 40, i * 15, i * 15 + 15, (60, 90, 200))
    r = rng("champion")
    for _ in range(14):
        star(c, r.uniform(10, W - 10), r.uniform(10, 200), 9, 4, (255, 240, 160), r.uniform(0, 1))
    trophy(c, W / 2, 40, 0.95)
    c.rect(0, 218, W, H, fill=(30, 40, 110))
    c.text(W / 2, 236, "Alle Stufen geschafft!", 28, (255, 220, 70), anchor="mm", stroke=2, stroke_fill=(20, 20, 60))
    c.text(W / 2, 264, "Du bist Champion!", 22, (255, 255, 255), anchor="mm")
    return c.finish()


def jobs():
    out = [("success/success%03d.pcx" % (i + 1), (success_picture, i)) for i in range(len(WORDS))]
    out.append(("graphic/champion.pcx", (champion_picture,)))
    return out
