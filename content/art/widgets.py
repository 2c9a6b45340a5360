"""Pieces that the game and menu colour sets share: buttons in their states, pills, stars,
key caps, arrows and the letter tiles of the titles."""

import math

from draw import Canvas, darker, lighter

# Colours of the level pictures (1 to 12) and the difficulties' names and colours.
LEVEL_COLOURS = [(86, 180, 80), (110, 186, 70), (140, 190, 60), (170, 192, 50), (200, 186, 40), (226, 172, 40),
                 (240, 150, 40), (242, 126, 44), (236, 100, 50), (226, 76, 60), (200, 60, 90), (160, 60, 150)]
DIFFICULTIES = [("leicht", (86, 170, 230)), ("mittel", (150, 110, 220)), ("schwer", (220, 70, 90))]

# Button states: the picture's number in the menu ("-1", "-2", "-3") and the game's names.
NORMAL, HOVER, PRESSED, BLINK = 0, 1, 2, 3


def button(c, x0, y0, x1, y1, label, colour, text=(255, 255, 255), state=NORMAL, size=None, blink=None,
           radius=None, icon=None):
    """A rounded button with a lit top edge and a shadow; pressed sinks by two pixels."""
    h = y1 - y0
    radius = h * 0.3 if radius is None else radius
    face = colour
    if state == HOVER:
        face = lighter(colour, 0.22)
    elif state == PRESSED:
        face = darker(colour, 0.22)
    elif state == BLINK:
        face = blink or lighter(colour, 0.45)
    dy = 2 if state == PRESSED else 0
    if state != PRESSED:
        c.rect(x0 + 1, y0 + 3, x1, y1, fill=darker(colour, 0.5), radius=radius)
    c.rect(x0, y0 + dy, x1 - 1, y1 - 3 + dy, fill=darker(face, 0.25), radius=radius)
    c.rect(x0 + 2, y0 + 2 + dy, x1 - 3, y1 - 5 + dy, fill=face, radius=max(1, radius - 2))
    if state != PRESSED:
        c.rect(x0 + radius * 0.6, y0 + 4, x1 - radius * 0.6, y0 + 4 + (h - 8) * 0.28,
               fill=lighter(face, 0.18), radius=(h - 8) * 0.14)
    size = size or h * 0.46
    cx, cy = (x0 + x1) / 2, (y0 + y1 - 3) / 2 + dy
    if icon:
        b = c.text_box(0, 0, label, size)
        tw = b[2] - b[0]
        ix = cx - (tw + size * 1.2) / 2 + size * 0.45
        icon(c, ix, cy, size * 0.5, text)
        cx = ix + size * 0.75 + tw / 2
    c.text(cx + 1, cy + 1, label, size, darker(face, 0.45), anchor="mm")
    c.text(cx, cy, label, size, text, anchor="mm")


def star(c, cx, cy, ro, ri, fill, rot=0.0, points=5, outline=None):
    pts = []
    for i in range(points * 2):
        a = rot + math.pi * i / points - math.pi / 2
        rr = ro if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=fill, outline=outline)


def arrow(c, cx, cy, size, direction, fill):
    """A solid arrow (direction: 'left', 'right', 'up', 'down') of the given size."""
    s = size / 2
    pts = [(-s, -s * 0.3), (0, -s * 0.3), (0, -s * 0.9), (s, 0), (0, s * 0.9), (0, s * 0.3), (-s, s * 0.3)]
    turn = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    a = math.radians(turn)
    out = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts]
    c.polygon(out, fill=fill)


def triangle(c, cx, cy, size, direction, fill):
    s = size / 2
    pts = {"up": [(cx - s, cy + s * 0.6), (cx, cy - s * 0.7), (cx + s, cy + s * 0.6)],
           "down": [(cx - s, cy - s * 0.6), (cx, cy + s * 0.7), (cx + s, cy - s * 0.6)],
           "right": [(cx - s * 0.6, cy - s), (cx + s * 0.7, cy), (cx - s * 0.6, cy + s)]}[direction]
    c.polygon(pts, fill=fill)


def keycap(c, x, y, label, w=40, h=40, size=18, colour=(250, 250, 250), text=(40, 40, 50), draw=None):
    """A key of the keyboard with its label or a drawn symbol; returns its right edge."""
    c.rect(x, y + 3, x + w, y + h + 3, fill=darker(colour, 0.45), radius=7)
    c.rect(x, y, x + w, y + h, fill=darker(colour, 0.12), radius=7)
    c.rect(x + 3, y + 2, x + w - 3, y + h - 6, fill=colour, radius=5)
    if draw:
        draw(c, x + w / 2, y + h / 2 - 2, h * 0.5, text)
    else:
        c.text(x + w / 2, y + h / 2 - 2, label, size, text, anchor="mm")
    return x + w


TILE_COLOURS = [(232, 72, 60), (250, 160, 40), (240, 204, 40), (80, 180, 80), (50, 150, 220), (120, 90, 210),
                (220, 80, 170)]


def tiles(c, x, y, word, size, gap=4, colours=TILE_COLOURS, tilt=0.0, text=(255, 255, 255)):
    """The word in square letter tiles (the game's letter cells), each tilted a little in
    turn; returns the right edge."""
    for i, ch in enumerate(word):
        col = colours[i % len(colours)]
        layer = Canvas(c.w, c.h, mode="RGBA")
        layer.rect(x, y + size * 0.06, x + size, y + size * 1.06, fill=darker(col, 0.45), radius=size * 0.16)
        layer.rect(x, y, x + size, y + size, fill=col, radius=size * 0.16)
        layer.rect(x + size * 0.1, y + size * 0.08, x + size * 0.9, y + size * 0.3, fill=lighter(col, 0.2),
                   radius=size * 0.08)
        layer.text(x + size / 2, y + size * 0.54, ch, size * 0.72, text, anchor="mm")
        angle = tilt * (1 if i % 2 == 0 else -1)
        c.put_layer(layer, angle=angle, center=(x + size / 2, y + size / 2))
        x += size + gap
    return x


def fit_size(c, text, size, width):
    """The largest size up to `size` at which the text is at most `width` wide."""
    while size > 8:
        b = c.text_box(0, 0, text, size)
        if b[2] - b[0] <= width:
            return size
        size -= 1
    return size


def pill(c, x0, y0, x1, y1, colour, outline=None):
    h = y1 - y0
    c.rect(x0, y0, x1, y1, fill=darker(colour, 0.3) if outline is None else outline, radius=h / 2)
    c.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, fill=colour, radius=h / 2 - 2)
    c.rect(x0 + h * 0.4, y0 + 4, x1 - h * 0.4, y0 + 4 + (h - 8) * 0.3, fill=lighter(colour, 0.2), radius=(h - 8) * 0.15)


def info_icon(c, cx, cy, r, colour):
    c.circle(cx, cy, r, outline=colour, width=max(1.5, r * 0.22))
    c.text(cx, cy + r * 0.05, "i", r * 1.5, colour, anchor="mm")


def home_icon(c, cx, cy, r, colour):
    c.polygon([(cx - r, cy), (cx, cy - r), (cx + r, cy)], fill=colour)
    c.rect(cx - r * 0.7, cy - r * 0.05, cx + r * 0.7, cy + r * 0.85, fill=colour)
