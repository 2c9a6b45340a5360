"""The picture sets: an animal (or vehicle) of the emoji font on a drawn scene for each level
and difficulty, and for the animals an effect picture at difficulty 3 (the animal calls)."""

import scenes
from draw import Canvas, darker, emoji_image, rng

W, H = scenes.W, scenes.H

# Per level: the scene and the figures of difficulties 1 to 3; animals also the call that
# the effect picture of difficulty 3 shows.
ANIMALS = [
    (scenes.garden, ["\U0001F40C", "\U0001F41E", "\U0001F41D"], "Summ!"),        # snail, ladybird, bee
    (scenes.meadow, ["\U0001F98B", "\U0001F407", "\U0001F426"], "Piep!"),        # butterfly, hare, bird
    (scenes.farm, ["\U0001F416", "\U0001F411", "\U0001F404"], "Muh!"),           # pig, sheep, cow
    (scenes.yard, ["\U0001F410", "\U0001F986", "\U0001F413"], "Kikeriki!"),      # goat, duck, cock
    (scenes.house_inside, ["\U0001F401", "\U0001F408", "\U0001F415"], "Wau!"),   # mouse, cat, dog
    (scenes.pond, ["\U0001F9AB", "\U0001F422", "\U0001F438"], "Quak!"),          # beaver, turtle, frog
    (scenes.forest, ["\U0001F994", "\U0001F98C", "\U0001F989"], "Huhu!"),        # hedgehog, deer, owl
    (scenes.sea, ["\U0001F980", "\U0001F419", "\U0001F433"], "Blubb!"),          # crab, octopus, whale
    (scenes.snow, ["\U0001F427", "\U0001F9AD", "\U0001F43A"], "Auuuh!"),         # penguin, seal, wolf
    (scenes.savanna, ["\U0001F993", "\U0001F992", "\U0001F981"], "Roaar!"),      # zebra, giraffe, lion
    (scenes.jungle, ["\U0001F99C", "\U0001F412", "\U0001F418"], "Törööö!"),      # parrot, monkey, elephant
    (scenes.volcano, ["\U0001F995", "\U0001F984", "\U0001F409"], "Fauch!"),      # sauropod, unicorn, dragon
]

VEHICLES = [
    (scenes.park, ["\U0001F6F4", "\U0001F6F9", "\U0001F6B2"]),             # scooter, skateboard, bicycle
    (scenes.country_road, ["\U0001F6F5", "\U0001F3CD", "\U0001F697"]),     # moped, motorcycle, car
    (scenes.city, ["\U0001F695", "\U0001F699", "\U0001F68C"]),             # taxi, off-roader, bus
    (scenes.emergency, ["\U0001F693", "\U0001F691", "\U0001F692"]),        # police, ambulance, fire engine
    (scenes.building_site, ["\U0001F69C", "\U0001F69A", "\U0001F69B"]),    # tractor, van, lorry
    (scenes.railway, ["\U0001F682", "\U0001F683", "\U0001F684"]),          # steam engine, coach, fast train
    (scenes.tram_town, ["\U0001F68B", "\U0001F68E", "\U0001F690"]),        # tram, trolleybus, minibus
    (scenes.lake, ["\U0001F6F6", "\u26F5", "\U0001F6A4"]),                 # canoe, sailing boat, speedboat
    (scenes.ocean, ["\u26F4", "\U0001F6F3", "\U0001F6A2"]),                # ferry, liner, ship
    (scenes.heaven, ["\U0001F388", "\U0001FA82", "\U0001F681"]),           # balloon, parachute, helicopter
    (scenes.airport, ["\U0001F6E9", "\U0001F6EB", "\u2708"]),              # small plane, take-off, aeroplane
    (scenes.space, ["\U0001F6F0", "\U0001F6F8", "\U0001F680"]),            # satellite, saucer, rocket
]

NOTE = "\U0001F3B5"
SPARKLES = "\u2728"


def figure(c, ch, where, box_w, box_h, angle=0):
    """Puts the figure into the scene: standing on the ground or floating, fitted into
    box_w x box_h (about twice the emoji's own bitmap)."""
    e = emoji_image(ch)
    s = min(box_w / e.width, box_h / e.height)
    w, h = e.width * s, e.height * s
    kind, y = where
    if kind == "ground":
        c.ellipse(W / 2 - w * 0.42, y - 7, W / 2 + w * 0.42, y + 7, fill=_shadow(c, y))
        cy = y - h / 2 + 4
    else:
        cy = y
    return c.emoji(ch, W / 2, cy, h, angle=angle)


def _shadow(c, y):
    """A shadow: the ground's colour under the figure, darkened."""
    px = c.im.getpixel((int(W / 2 * 4), int(min(H - 1, y + 2) * 4)))
    return darker(px[:3], 0.25)


def picture(scene, ch, variant, seed):
    c = Canvas(W, H)
    where = scene(c, rng(seed), variant)
    figure(c, ch, where, 250, 210)
    return c.finish()


def effect_picture(scene, ch, call, seed):
    """The animal of difficulty 3, larger and turned a little, calling in a speech bubble
    among notes and sparkles."""
    c = Canvas(W, H)
    where = scene(c, rng(seed), 2)
    kind, y = where
    figure(c, ch, (kind, y + 10) if kind == "ground" else where, 280, 230, angle=8)
    r = rng(seed, "effect")
    for i, (x, yy) in enumerate(((300, 40), (334, 100), (292, 160), (40, 150), (70, 220))):
        c.emoji(NOTE if i % 2 == 0 else SPARKLES, x + r.uniform(-8, 8), yy + r.uniform(-8, 8), r.uniform(34, 44),
                angle=r.uniform(-20, 20))
    # the bubble at the top left, its tail towards the animal
    size = 34 if len(call) <= 6 else 28
    box = c.text_box(0, 0, call, size)
    tw = box[2] - box[0]
    x0, y0 = 14, 12
    x1, y1 = x0 + tw + 36, y0 + 66
    c.polygon([(x0 + 40, y1 - 4), (x0 + 90, y1 + 36), (x0 + 80, y1 - 4)], fill=(255, 255, 255))
    c.rect(x0, y0, x1, y1, fill=(255, 255, 255), outline=(40, 40, 60), width=3, radius=22)
    c.rect(x0 + 42, y1 - 6, x0 + 78, y1 + 1, fill=(255, 255, 255))
    c.line([(x0 + 40, y1 - 1), (x0 + 90, y1 + 36), (x0 + 80, y1 - 1)], (40, 40, 60), 3)
    c.text((x0 + x1) / 2, (y0 + y1) / 2, call, size, (200, 40, 40), anchor="mm")
    return c.finish()


def jobs():
    """(path, maker) of every picture of both sets."""
    out = []
    for level, (scene, figures, call) in enumerate(ANIMALS, 1):
        for d, ch in enumerate(figures, 1):
            out.append(("avatar001/avatar-%d-%d.pcx" % (level, d),
                        (picture, scene, ch, d - 1, "avatar001-%d-%d" % (level, d))))
        out.append(("avatar001/avatar-%d-3-1.pcx" % level,
                    (effect_picture, scene, figures[2], call, "avatar001-%d-3" % level)))
    for level, (scene, figures) in enumerate(VEHICLES, 1):
        for d, ch in enumerate(figures, 1):
            out.append(("avatar002/avatar-%d-%d.pcx" % (level, d),
                        (picture, scene, ch, d - 1, "avatar002-%d-%d" % (level, d))))
    return out


TEXTS = {
    "avatar001/_compat.txt": "#D1#\r\n#D2#\r\n#D3#\r\n",
    "avatar001/_name.txt": "Tiere\r\n",
    "avatar002/_compat.txt": "#D1#\r\n#D2#\r\n#D3#\r\n",
    "avatar002/_name.txt": "Fahrzeuge\r\n",
}
