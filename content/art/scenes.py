"""Drawn scenes behind the animals and vehicles: flat shapes and banded gradients.

A scene painter takes a canvas of 360 x 280, a seeded random generator and the variant
(0 morning, 1 day, 2 evening: the three difficulties of a level) and returns where the
figure stands: ("ground", y) for a figure whose feet are at y, ("centre", y) for one that
floats (water, air, space) centred at y.
"""

import math

from draw import darker, lighter

W, H = 360, 280

SKIES = [
    ((112, 182, 240), (206, 234, 252)),   # morning
    ((64, 146, 228), (168, 214, 246)),    # day
    ((86, 84, 168), (250, 172, 118)),     # evening
]


def sky(c, v, y1=H):
    top, bottom = SKIES[v]
    c.vgradient(0, 0, W, y1, top, bottom, band=10)


def sun(c, v, x=None, y=None):
    if v == 2:
        c.circle(x or 290, y or 150, 30, fill=(255, 150, 80))
    else:
        c.circle(x or 300, y or 48, 26, fill=(255, 226, 92))
        c.circle(x or 300, y or 48, 20, fill=(255, 240, 140))


def cloud(c, x, y, s=1.0, colour=(255, 255, 255)):
    for dx, dy, r in ((0, 0, 16), (18, -8, 20), (38, 0, 16), (18, 6, 16)):
        c.circle(x + dx * s, y + dy * s, r * s, fill=colour)


def clouds(c, r, v, n=3, ymax=90):
    colour = (255, 255, 255) if v < 2 else (250, 204, 190)
    for i in range(n):
        cloud(c, r.uniform(10, W - 70), r.uniform(20, ymax), r.uniform(0.6, 1.1), colour)


def hills(c, r, y, colour, amp=18, waves=2.0):
    """A row of soft hills from the baseline y down to the picture's bottom."""
    phase = r.uniform(0, 6.3)
    pts = [(0, H)]
    for i in range(0, 73):
        x = i * 5
        pts.append((x, y - amp * (0.5 + 0.5 * math.sin(phase + x / W * math.pi * 2 * waves))))
    pts.append((W, H))
    c.polygon(pts, fill=colour)


def ground(c, y, top, bottom):
    c.vgradient(0, y, W, H, top, bottom, band=8)


def grass(c, r, y0, y1, colour, n=30):
    for _ in range(n):
        x, y = r.uniform(0, W), r.uniform(y0, y1)
        c.polygon([(x - 3, y), (x, y - 9), (x + 3, y)], fill=colour)


def flowers(c, r, y0, y1, n=12):
    colours = [(255, 90, 110), (255, 210, 60), (250, 250, 250), (170, 120, 255)]
    for _ in range(n):
        x, y = r.uniform(5, W - 5), r.uniform(y0, y1)
        col = r.choice(colours)
        for a in range(5):
            ang = a * 2 * math.pi / 5
            c.circle(x + 4 * math.cos(ang), y + 4 * math.sin(ang), 3, fill=col)
        c.circle(x, y, 2.5, fill=(255, 200, 40))


def tree(c, x, y, s=1.0, leaf=(60, 150, 60)):
    c.rect(x - 5 * s, y - 40 * s, x + 5 * s, y, fill=(120, 80, 40))
    for dx, dy, rr in ((0, -62, 26), (-18, -46, 20), (18, -46, 20)):
        c.circle(x + dx * s, y + dy * s, rr * s, fill=leaf)
    c.circle(x - 6 * s, y - 68 * s, 10 * s, fill=lighter(leaf, 0.2))


def pine(c, x, y, s=1.0, colour=(40, 110, 70)):
    c.rect(x - 4 * s, y - 14 * s, x + 4 * s, y, fill=(110, 70, 40))
    for i, w in enumerate((30, 24, 17)):
        yy = y - 12 * s - i * 20 * s
        c.polygon([(x - w * s, yy), (x, yy - 34 * s), (x + w * s, yy)], fill=darker(colour, i * 0.08))


def fence(c, y, colour=(190, 140, 90)):
    c.rect(0, y - 22, W, y - 18, fill=colour)
    c.rect(0, y - 10, W, y - 6, fill=colour)
    for x in range(6, W, 30):
        c.polygon([(x, y), (x, y - 30), (x + 5, y - 36), (x + 10, y - 30), (x + 10, y)], fill=lighter(colour, 0.12))


def barn(c, x, y):
    c.rect(x, y - 70, x + 90, y, fill=(190, 50, 40))
    c.polygon([(x - 8, y - 70), (x + 45, y - 110), (x + 98, y - 70)], fill=(120, 40, 35))
    c.rect(x + 30, y - 44, x + 60, y, fill=(240, 230, 210))
    c.line([(x + 30, y - 44), (x + 60, y)], (190, 50, 40), 3)
    c.line([(x + 60, y - 44), (x + 30, y)], (190, 50, 40), 3)


def water(c, y, top, bottom, r=None, waves=True):
    c.vgradient(0, y, W, H, top, bottom, band=8)
    if waves and r is not None:
        for i in range(10):
            x, yy = r.uniform(0, W - 40), r.uniform(y + 8, H - 6)
            c.arc(x, yy, x + 24, yy + 8, 200, 340, lighter(top, 0.35), 2)


def road(c, y, h=60, dashes=True):
    c.rect(0, y, W, y + h, fill=(90, 92, 100))
    c.rect(0, y, W, y + 4, fill=(220, 220, 220))
    if dashes:
        for x in range(0, W, 48):
            c.rect(x + 8, y + h / 2 - 2, x + 36, y + h / 2 + 2, fill=(250, 240, 200))


def rails(c, y):
    c.rect(0, y - 6, W, y + 16, fill=(170, 150, 130))
    for x in range(-4, W, 22):
        c.rect(x, y - 2, x + 12, y + 12, fill=(110, 80, 60))
    c.rect(0, y, W, y + 3, fill=(150, 150, 160))
    c.rect(0, y + 8, W, y + 11, fill=(150, 150, 160))


def skyline(c, r, y, colour, lit=False):
    x = 0
    while x < W:
        w = r.uniform(28, 56)
        h = r.uniform(50, 120)
        c.rect(x, y - h, x + w - 3, y, fill=colour)
        for wy in range(int(y - h + 8), int(y - 10), 14):
            for wx in range(int(x + 5), int(x + w - 12), 12):
                on = lit and r.random() < 0.6
                c.rect(wx, wy, wx + 6, wy + 7, fill=(255, 220, 120) if on else lighter(colour, 0.25))
        x += w


def house_inside(c, r, v):
    wall = [(240, 214, 170), (210, 226, 240), (236, 190, 180)][v]
    c.vgradient(0, 0, W, 200, wall, darker(wall, 0.08), band=20)
    # a window with the sky behind it
    top, bottom = SKIES[v]
    c.rect(36, 30, 136, 120, fill=(250, 250, 250))
    c.vgradient(42, 36, 130, 114, top, bottom, band=6)
    c.rect(84, 36, 88, 114, fill=(250, 250, 250))
    c.rect(42, 73, 130, 77, fill=(250, 250, 250))
    # a picture frame
    c.rect(236, 40, 316, 100, fill=(150, 100, 60))
    c.rect(242, 46, 310, 94, fill=(200, 230, 200))
    c.polygon([(242, 94), (270, 60), (296, 94)], fill=(90, 160, 90))
    c.circle(294, 60, 8, fill=(255, 220, 90))
    # floor boards and a rug
    c.vgradient(0, 200, W, H, (196, 140, 90), (160, 104, 62), band=8)
    for y in (214, 232, 252):
        c.rect(0, y, W, y + 2, fill=(150, 98, 58))
    c.ellipse(70, 232, 290, 276, fill=(200, 80, 90))
    c.ellipse(90, 240, 270, 268, fill=(230, 130, 110))
    return ("ground", 252)


# ---- animal habitats -------------------------------------------------------------------

def garden(c, r, v):
    sky(c, v, 190)
    sun(c, v)
    clouds(c, r, v, 2)
    for x in (40, 320):
        tree(c, x, 196, 1.1)
    ground(c, 186, (110, 190, 80), (70, 150, 50))
    for x in range(10, W, 60):     # vegetable rows
        c.ellipse(x, 214, x + 40, 226, fill=(120, 80, 50))
        c.circle(x + 20, 212, 8, fill=(60, 160, 60))
    flowers(c, r, 236, 276, 14)
    return ("ground", 258)


def meadow(c, r, v):
    sky(c, v, 180)
    sun(c, v)
    clouds(c, r, v, 3)
    hills(c, r, 170, (120, 190, 90), 24, 1.5)
    hills(c, r, 196, (96, 176, 72), 16, 2.2)
    grass(c, r, 210, 280, (70, 150, 50), 40)
    flowers(c, r, 210, 276, 18)
    return ("ground", 262)


def farm(c, r, v):
    sky(c, v, 190)
    sun(c, v)
    clouds(c, r, v, 2, 60)
    hills(c, r, 176, (130, 196, 100), 14, 1.2)
    barn(c, 240, 196)
    ground(c, 194, (120, 186, 80), (90, 160, 60))
    fence(c, 214)
    grass(c, r, 222, 280, (80, 150, 50), 26)
    return ("ground", 266)


def yard(c, r, v):
    sky(c, v, 186)
    sun(c, v, 60, 50)
    clouds(c, r, v, 2, 60)
    c.rect(190, 96, 350, 190, fill=(236, 220, 190))          # farmhouse
    c.polygon([(180, 100), (270, 50), (360, 100)], fill=(170, 70, 50))
    for x in (210, 290):
        c.rect(x, 120, x + 36, 156, fill=(130, 180, 220))
        c.rect(x + 16, 120, x + 20, 156, fill=(250, 250, 250))
    ground(c, 186, (206, 178, 120), (176, 146, 96))           # sandy yard
    for _ in range(18):
        x, y = r.uniform(0, W), r.uniform(200, 276)
        c.ellipse(x, y, x + 6, y + 3, fill=(160, 130, 86))
    c.ellipse(12, 200, 90, 226, fill=(150, 120, 80))           # a straw heap
    c.ellipse(20, 188, 82, 214, fill=(232, 200, 90))
    return ("ground", 262)


def pond(c, r, v):
    sky(c, v, 150)
    sun(c, v)
    clouds(c, r, v, 2, 60)
    hills(c, r, 140, (110, 176, 90), 12, 1.4)
    ground(c, 150, (110, 180, 80), (90, 160, 60))
    c.ellipse(-40, 176, 400, 320, fill=(70, 140, 200))
    c.ellipse(-20, 190, 380, 320, fill=(60, 126, 190))
    for x, y in ((40, 206), (300, 214), (250, 250)):
        c.ellipse(x, y, x + 34, y + 12, fill=(70, 160, 70))
    for x in (16, 30, 336, 348):                               # reeds
        c.rect(x, 140, x + 3, 196, fill=(90, 140, 50))
        c.ellipse(x - 3, 130, x + 6, 156, fill=(120, 80, 40))
    return ("ground", 250)


def forest(c, r, v):
    sky(c, v, 190)
    clouds(c, r, v, 1, 40)
    for i, x in enumerate(range(-10, W + 30, 46)):
        pine(c, x, 190, 1.5 + 0.2 * (i % 2), (50, 120, 80))
    ground(c, 188, (96, 140, 64), (70, 110, 48))
    for x in range(20, W, 70):
        pine(c, x + r.uniform(-8, 8), 220, 1.0, (34, 100, 60))
    for _ in range(8):                                          # mushrooms
        x, y = r.uniform(10, W - 10), r.uniform(236, 274)
        c.rect(x - 2, y - 6, x + 2, y, fill=(250, 240, 220))
        c.pieslice(x - 7, y - 13, x + 7, y - 1, 180, 360, (220, 50, 40))
    return ("ground", 262)


def sea(c, r, v):
    top = [(60, 150, 210), (40, 120, 200), (40, 70, 140)][v]
    c.vgradient(0, 0, W, H, top, darker(top, 0.45), band=10)
    for i in range(6):                                          # light rays
        x = 30 + i * 60
        c.polygon([(x, 0), (x + 24, 0), (x + 60, 200), (x + 40, 200)], fill=lighter(top, 0.1))
    c.vgradient(0, 240, W, H, (220, 200, 140), (190, 170, 110), band=8)
    for x in (30, 320):                                         # sea weed
        for k in range(3):
            c.line([(x + k * 8, 280), (x + k * 8 + 6, 240), (x + k * 8 - 4, 200), (x + k * 8 + 4, 170)],
                   (50, 150, 90), 5)
    for _ in range(12):                                         # bubbles
        x, y = r.uniform(0, W), r.uniform(20, 220)
        c.circle(x, y, r.uniform(2, 5), outline=lighter(top, 0.5), width=1.5)
    return ("centre", 140)


def snow(c, r, v):
    top = [(150, 200, 240), (110, 170, 230), (60, 60, 130)][v]
    c.vgradient(0, 0, W, 180, top, lighter(top, 0.5), band=10)
    if v == 2:
        c.stars(r, 30, W, 120)
        c.circle(290, 50, 20, fill=(250, 250, 230))
    for x0, h in ((-20, 90), (110, 120), (250, 100)):           # icy mountains
        c.polygon([(x0, 180), (x0 + 70, 180 - h), (x0 + 150, 180)], fill=(200, 220, 240))
        c.polygon([(x0 + 52, 180 - h + 20), (x0 + 70, 180 - h), (x0 + 90, 180 - h + 22)], fill=(250, 252, 255))
    ground(c, 176, (246, 250, 255), (210, 226, 244))
    for _ in range(16):
        x, y = r.uniform(0, W), r.uniform(190, 276)
        c.ellipse(x, y, x + 30, y + 6, fill=(226, 236, 250))
    return ("ground", 262)


def savanna(c, r, v):
    top = [(250, 200, 120), (120, 180, 236), (200, 90, 80)][v]
    c.vgradient(0, 0, W, 180, top, lighter(top, 0.45), band=10)
    c.circle(270, 110, 40, fill=(255, 200, 90) if v != 1 else (255, 236, 130))
    hills(c, r, 176, (220, 180, 100), 10, 1.2)
    ground(c, 182, (226, 190, 100), (200, 160, 80))
    # an acacia tree
    c.polygon([(60, 200), (66, 120), (72, 200)], fill=(110, 76, 44))
    c.ellipse(10, 104, 130, 130, fill=(96, 130, 60))
    grass(c, r, 200, 280, (180, 140, 60), 30)
    return ("ground", 264)


def jungle(c, r, v):
    top = [(120, 200, 180), (90, 180, 150), (60, 100, 100)][v]
    c.vgradient(0, 0, W, H, top, darker(top, 0.4), band=10)
    for i in range(9):                                          # leaves at the sides
        x = -30 if i % 2 == 0 else W - 70
        y = r.uniform(0, 240)
        c.ellipse(x, y, x + 100, y + 40, fill=(40 + 10 * (i % 3), 130 + 10 * (i % 4), 60))
    for x in (90, 280):                                         # lianas
        c.line([(x, 0), (x + 12, 60), (x - 6, 120), (x + 8, 170)], (70, 110, 40), 4)
    ground(c, 230, (80, 120, 50), (60, 96, 40))
    for _ in range(6):
        x, y = r.uniform(10, W - 10), r.uniform(244, 274)
        c.circle(x, y, 4, fill=(255, 120, 60))
    return ("ground", 264)


def volcano(c, r, v):
    top = [(250, 190, 140), (200, 160, 210), (120, 60, 90)][v]
    c.vgradient(0, 0, W, 200, top, lighter(top, 0.3), band=10)
    c.polygon([(150, 190), (230, 60), (260, 60), (350, 190)], fill=(110, 90, 80))
    c.polygon([(230, 60), (245, 72), (260, 60), (252, 90), (238, 96)], fill=(250, 120, 40))
    for i in range(4):                                          # smoke
        c.circle(246 + i * 14, 44 - i * 12, 12 + i * 3, fill=(200, 190, 190))
    c.rect(40, 110, 48, 196, fill=(130, 90, 50))                 # a palm fern
    for a in (-60, -20, 20, 60):
        ang = math.radians(a - 90)
        c.line([(44, 110), (44 + 50 * math.cos(ang) * 1.2, 110 + 50 * math.sin(ang) + 30)], (60, 140, 60), 8)
    ground(c, 190, (150, 170, 90), (110, 130, 70))
    for _ in range(10):
        x, y = r.uniform(0, W), r.uniform(204, 276)
        c.ellipse(x, y, x + 14, y + 8, fill=(130, 120, 110))
    return ("ground", 262)


# ---- vehicle scenes ----------------------------------------------------------------------

def park(c, r, v):
    sky(c, v, 180)
    sun(c, v)
    clouds(c, r, v, 2)
    for x in (30, 200, 330):
        tree(c, x, 190, 0.9)
    ground(c, 180, (120, 190, 90), (96, 170, 70))
    c.polygon([(0, 230), (W, 214), (W, 256), (0, 272)], fill=(226, 200, 150))   # a path
    flowers(c, r, 190, 212, 8)
    return ("ground", 250)


def country_road(c, r, v):
    sky(c, v, 170)
    sun(c, v)
    clouds(c, r, v, 3, 70)
    hills(c, r, 160, (130, 190, 100), 20, 1.6)
    ground(c, 180, (110, 180, 80), (90, 160, 60))
    for x in (40, 130, 250, 330):
        tree(c, x, 196, 0.6)
    road(c, 212, 64)
    return ("ground", 262)


def city(c, r, v):
    sky(c, v, 200)
    sun(c, v, 60, 40)
    skyline(c, r, 206, [(150, 160, 190), (130, 140, 180), (70, 70, 110)][v], lit=v == 2)
    c.rect(0, 200, W, 212, fill=(200, 200, 200))
    road(c, 212, 68)
    return ("ground", 264)


def emergency(c, r, v):
    sky(c, v, 200)
    skyline(c, r, 200, [(180, 150, 140), (160, 130, 130), (80, 60, 90)][v], lit=True)
    c.rect(0, 196, W, 210, fill=(190, 190, 196))
    road(c, 210, 70)
    for x in (20, 330):                                         # traffic lights
        c.rect(x, 130, x + 4, 206, fill=(60, 60, 70))
        c.rect(x - 8, 110, x + 12, 150, fill=(40, 40, 50), radius=4)
        for k, col in enumerate(((240, 60, 50), (250, 200, 60), (60, 200, 90))):
            c.circle(x + 2, 117 + k * 12, 4, fill=col)
    return ("ground", 264)


def building_site(c, r, v):
    sky(c, v, 190)
    sun(c, v)
    clouds(c, r, v, 2, 60)
    c.rect(230, 60, 238, 196, fill=(240, 190, 40))                 # a crane
    c.rect(150, 56, 350, 64, fill=(240, 190, 40))
    c.line([(170, 64), (170, 120)], (60, 60, 60), 2)
    c.rect(160, 120, 180, 134, fill=(180, 90, 50))
    c.rect(10, 110, 130, 196, fill=(200, 180, 160))                # a half-built house
    for y in range(118, 196, 20):
        c.rect(10, y, 130, y + 3, fill=(170, 150, 130))
    ground(c, 192, (190, 150, 100), (160, 120, 80))
    c.polygon([(250, 230), (290, 190), (340, 230)], fill=(220, 180, 120))   # a sand heap
    for x in range(0, W, 40):
        c.rect(x, 268, x + 20, 276, fill=(250, 120, 40))
    return ("ground", 262)


def railway(c, r, v):
    sky(c, v, 180)
    sun(c, v)
    clouds(c, r, v, 3, 70)
    hills(c, r, 170, (120, 186, 96), 24, 1.3)
    ground(c, 190, (110, 176, 80), (96, 160, 70))
    for x in range(-20, W, 80):                                 # catenary posts
        c.rect(x + 30, 120, x + 34, 236, fill=(110, 110, 120))
    c.line([(0, 126), (W, 126)], (60, 60, 70), 1.5)
    rails(c, 240)
    return ("ground", 244)


def tram_town(c, r, v):
    sky(c, v, 190)
    colours = [(230, 180, 150), (200, 210, 160), (160, 180, 210), (240, 210, 140)]
    x = 0
    while x < W:                                                # old town houses
        w = r.uniform(50, 70)
        h = r.uniform(90, 130)
        col = r.choice(colours)
        c.rect(x, 200 - h, x + w, 200, fill=col)
        c.polygon([(x, 200 - h), (x + w / 2, 200 - h - 24), (x + w, 200 - h)], fill=(170, 80, 60))
        for wy in range(int(200 - h + 14), 190, 26):
            c.rect(x + 10, wy, x + 22, wy + 14, fill=(120, 170, 210))
            c.rect(x + w - 22, wy, x + w - 10, wy + 14, fill=(120, 170, 210))
        x += w
    c.line([(0, 104), (W, 104)], (60, 60, 70), 1.5)
    c.rect(0, 200, W, H, fill=(150, 150, 156))
    for x in range(0, W, 24):                                   # cobbles
        c.rect(x, 200, x + 22, 204, fill=(170, 170, 176))
    c.rect(0, 250, W, 253, fill=(120, 120, 130))
    c.rect(0, 260, W, 263, fill=(120, 120, 130))
    return ("ground", 256)


def lake(c, r, v):
    sky(c, v, 170)
    sun(c, v)
    clouds(c, r, v, 2, 60)
    for x in range(-20, W + 20, 34):
        pine(c, x, 168, 0.8 + 0.3 * ((x // 34) % 2), (40, 110, 70))
    water(c, 166, (90, 160, 210), (50, 110, 180), r)
    return ("centre", 206)


def ocean(c, r, v):
    sky(c, v, 150)
    sun(c, v)
    clouds(c, r, v, 3, 70)
    water(c, 150, (60, 140, 210), (20, 70, 150), r)
    c.polygon([(0, 150), (30, 130), (60, 150)], fill=(120, 150, 120))   # a far island
    for x in (260, 300):
        c.line([(x, 60), (x + 10, 64)], (60, 60, 60), 1.5)              # gulls
        c.line([(x + 10, 64), (x + 20, 60)], (60, 60, 60), 1.5)
    return ("centre", 190)


def heaven(c, r, v):
    top = [(90, 170, 240), (60, 140, 230), (100, 90, 180)][v]
    c.vgradient(0, 0, W, H, top, lighter(top, 0.55), band=10)
    sun(c, v, 300, 50)
    for _ in range(6):
        cloud(c, r.uniform(-20, W - 40), r.uniform(30, 250), r.uniform(0.8, 1.5),
              (255, 255, 255) if v < 2 else (250, 210, 200))
    return ("centre", 140)


def airport(c, r, v):
    sky(c, v, 190)
    sun(c, v)
    clouds(c, r, v, 3, 80)
    c.rect(20, 100, 44, 190, fill=(210, 210, 220))                  # the tower
    c.polygon([(10, 100), (54, 100), (48, 76), (16, 76)], fill=(100, 160, 200))
    c.rect(80, 150, 300, 190, fill=(190, 196, 210))                 # the terminal
    c.rect(80, 150, 300, 160, fill=(90, 140, 190))
    ground(c, 188, (120, 180, 90), (100, 160, 70))
    c.rect(0, 220, W, 270, fill=(100, 102, 110))
    for x in range(0, W, 50):
        c.rect(x + 10, 243, x + 36, 247, fill=(250, 250, 250))
    return ("centre", 150)


def space(c, r, v):
    top = [(10, 10, 40), (20, 10, 50), (30, 10, 40)][v]
    c.vgradient(0, 0, W, H, top, (40, 30, 90), band=14)
    c.stars(r, 90, W, H)
    c.circle(60, 220, 70, fill=(70, 120, 200))                     # the earth
    c.ellipse(20, 190, 90, 230, fill=(80, 170, 90))
    c.ellipse(60, 240, 120, 270, fill=(80, 170, 90))
    c.circle(300, 50, 22, fill=(220, 220, 210))                    # the moon
    c.circle(292, 44, 5, fill=(190, 190, 180))
    c.circle(308, 58, 4, fill=(190, 190, 180))
    return ("centre", 140)
