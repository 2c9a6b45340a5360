"""Drawing helpers of the art generator.

Every picture is drawn on a canvas four times its size and reduced by averaging 4 x 4
blocks, so edges are smooth while flat areas stay flat (long runs in the run-length PCX).
Coordinates given to a canvas are those of the final picture (floats allowed).

Pure black is the programs' colour key: a picture that must show black uses 0x000001, and
`finish` turns every pure black pixel of an opaque picture into it.
"""

import random

from PIL import Image, ImageChops, ImageDraw, ImageFont

S = 4  # drawing scale

FONT_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
FONT_EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the one size of the emoji font's bitmaps

_fonts = {}
_emoji = {}


def font(size):
    """Liberation Sans Bold at a size of the final picture (pixels)."""
    key = round(size * S)
    f = _fonts.get(key)
    if f is None:
        f = _fonts[key] = ImageFont.truetype(FONT_BOLD, key)
    return f


def rgb(value):
    """(r, g, b) of 0xRRGGBB, or the tuple itself."""
    if isinstance(value, int):
        return ((value >> 16) & 255, (value >> 8) & 255, value & 255)
    return tuple(value)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    a, b = rgb(a), rgb(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def emoji_image(ch):
    """The emoji's own bitmap (RGBA), cropped to its ink."""
    im = _emoji.get(ch)
    if im is None:
        f = _emoji.get(None)
        if f is None:
            f = _emoji[None] = ImageFont.truetype(FONT_EMOJI, EMOJI_SIZE)
        im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
        ImageDraw.Draw(im).text((8, 8), ch, font=f, embedded_color=True)
        box = im.getbbox()
        if box is None:
            raise SystemExit("art: the emoji font has no picture for %r" % ch)
        im = _emoji[ch] = im.crop(box)
    return im


class Canvas:
    """A picture of w x h drawn at four times the size; mode RGBA keeps a coverage mask."""

    def __init__(self, w, h, bg=(0, 0, 0), base=None, mode="RGB"):
        self.w, self.h, self.mode = w, h, mode
        if base is not None:
            self.im = base.convert(mode).resize((w * S, h * S), Image.NEAREST)
        elif mode == "RGBA":
            self.im = Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))
        else:
            self.im = Image.new("RGB", (w * S, h * S), rgb(bg))
        self.d = ImageDraw.Draw(self.im)

    # ---- shapes (final-picture coordinates) ----------------------------------------

    def _c(self, c):
        c = rgb(c)
        return c + (255,) if self.mode == "RGBA" else c

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0, radius=0):
        box = [x0 * S, y0 * S, x1 * S - 1, y1 * S - 1]
        fill = self._c(fill) if fill is not None else None
        outline = self._c(outline) if outline is not None else None
        if radius > 0:
            self.d.rounded_rectangle(box, radius=radius * S, fill=fill, outline=outline, width=round(width * S))
        else:
            self.d.rectangle(box, fill=fill, outline=outline, width=round(width * S))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        self.d.ellipse([x0 * S, y0 * S, x1 * S - 1, y1 * S - 1], fill=self._c(fill) if fill is not None else None,
                       outline=self._c(outline) if outline is not None else None, width=round(width * S))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def polygon(self, points, fill=None, outline=None):
        pts = [(x * S, y * S) for x, y in points]
        self.d.polygon(pts, fill=self._c(fill) if fill is not None else None,
                       outline=self._c(outline) if outline is not None else None)

    def line(self, points, fill, width=1, joint="curve"):
        pts = [(x * S, y * S) for x, y in points]
        self.d.line(pts, fill=self._c(fill), width=max(1, round(width * S)), joint=joint)

    def pieslice(self, x0, y0, x1, y1, start, end, fill):
        self.d.pieslice([x0 * S, y0 * S, x1 * S - 1, y1 * S - 1], start, end, fill=self._c(fill))

    def arc(self, x0, y0, x1, y1, start, end, fill, width=1):
        self.d.arc([x0 * S, y0 * S, x1 * S - 1, y1 * S - 1], start, end, fill=self._c(fill), width=round(width * S))

    def vgradient(self, x0, y0, x1, y1, top, bottom, band=8):
        """A vertical gradient in flat bands of `band` pixels (long runs, small files)."""
        self._bands(x0, y0, x1, y1, top, bottom, band, True)

    def hgradient(self, x0, y0, x1, y1, left, right, band=8):
        self._bands(x0, y0, x1, y1, left, right, band, False)

    def _bands(self, x0, y0, x1, y1, first, last, band, vertical):
        start, end = (y0, y1) if vertical else (x0, x1)
        n = max(1, int((end - start + band - 1) // band))
        for i in range(n):
            a, b = start + i * band, min(end, start + (i + 1) * band)
            colour = mix(first, last, i / max(1, n - 1))
            if vertical:
                self.rect(x0, a, x1, b, fill=colour)
            else:
                self.rect(a, y0, b, y1, fill=colour)

    def stars(self, r, n, x1, y1, colour=(255, 255, 220), sizes=(1.0, 1.0, 1.5, 2.2), clear=()):
        """n small stars strewn over (0, 0) - (x1, y1); none inside the rectangles clear
        (x, y, w, h: where lettering goes, so that no star reads as a full stop or a dot).
        The stars outside lie where they would lie without clear."""
        for _ in range(n):
            x, y, size = r.uniform(0, x1), r.uniform(0, y1), r.choice(sizes)
            if not any(cx - size <= x <= cx + cw + size and cy - size <= y <= cy + ch + size
                       for cx, cy, cw, ch in clear):
                self.circle(x, y, size, fill=colour)

    # ---- text ----------------------------------------------------------------------

    def text(self, x, y, s, size, fill, anchor="la", stroke=0, stroke_fill=None):
        self.d.text((x * S, y * S), s, font=font(size), fill=self._c(fill), anchor=anchor,
                    stroke_width=round(stroke * S),
                    stroke_fill=self._c(stroke_fill) if stroke_fill is not None else None)

    def text_box(self, x, y, s, size, anchor="la"):
        """The text's ink box in final-picture coordinates."""
        b = self.d.textbbox((x * S, y * S), s, font=font(size), anchor=anchor)
        return tuple(v / S for v in b)

    # ---- pictures ------------------------------------------------------------------

    def paste(self, im, x, y):
        """Pastes an RGBA picture of drawing scale at (x, y) (final coordinates)."""
        x, y = round(x * S), round(y * S)
        if self.mode == "RGBA":
            self.im.alpha_composite(im, (x, y))
        else:
            self.im.paste(im, (x, y), im)

    def emoji(self, ch, cx, cy, height, flip=False, angle=0):
        """The emoji centred at (cx, cy), scaled to the given height; returns its box."""
        e = emoji_image(ch)
        if flip:
            e = e.transpose(Image.FLIP_LEFT_RIGHT)
        h = round(height * S)
        w = round(e.width * h / e.height)
        e = e.resize((w, h), Image.LANCZOS)
        if angle:
            e = e.rotate(angle, resample=Image.BICUBIC, expand=True)
        x0 = cx * S - e.width / 2
        y0 = cy * S - e.height / 2
        self.paste(e, x0 / S, y0 / S)
        return (x0 / S, y0 / S, (x0 + e.width) / S, (y0 + e.height) / S)

    def layer(self):
        """An empty RGBA canvas of the same size, to draw something turned or faded."""
        return Canvas(self.w, self.h, mode="RGBA")

    def put_layer(self, layer, angle=0, center=None, opacity=1.0):
        im = layer.im
        if angle:
            c = None if center is None else (center[0] * S, center[1] * S)
            im = im.rotate(angle, resample=Image.BICUBIC, center=c)
        if opacity < 1.0:
            a = im.getchannel("A").point(lambda v: int(v * opacity))
            im = im.copy()
            im.putalpha(a)
        self.paste(im, 0, 0)

    # ---- result --------------------------------------------------------------------

    def finish(self, bg=None):
        """The picture at its size. RGB canvases: opaque, pure black made 0x000001.
        RGBA canvases: composed over bg; pixels covered less than half are pure black
        (the colour key), the others keep no pure black."""
        if self.mode == "RGBA":
            base = Image.new("RGBA", self.im.size, rgb(bg) + (255,))
            base.alpha_composite(self.im)
            im = base.convert("RGB").reduce(S)
            alpha = self.im.getchannel("A").reduce(S)
            im = no_black(im)
            clear = alpha.point(lambda v: 255 if v < 128 else 0)
            im.paste((0, 0, 0), mask=clear)
            return im
        return no_black(self.im.reduce(S))


def key_mask(im):
    """255 where a picture shows, 0 on its colour key (pure black)."""
    r, g, b = im.split()
    top = ImageChops.lighter(ImageChops.lighter(r, g), b)
    return top.point(lambda v: 0 if v == 0 else 255)


def no_black(im):
    """Turns pure black (the colour key) into 0x000001."""
    im = im.copy()
    im.paste((0, 0, 1), mask=ImageChops.invert(key_mask(im)))
    return im


def rng(*key):
    """A random generator seeded by the names of what it draws."""
    seed = 0
    for part in key:
        for ch in str(part):
            seed = (seed * 131 + ord(ch)) % 2147483647
        seed = (seed * 7919 + 17) % 2147483647
    return random.Random(seed)
