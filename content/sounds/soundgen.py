"""soundgen.py OUT: synthesises the game's sounds into the program-folder root OUT.

sound001 ("Standard", electronic) and sound002 ("Klänge", mallets, plucked strings and
wood) hold the nine sounds of the game's roles; avatar001 gets the effect sound of each
level's third animal (ton-L-3.wav). Every file is PCM WAV, mono, 16 bit, 44100 Hz, peaking at
-3 dBFS. Only Python's standard library; noise comes from generators seeded by the sound's
name, so the files are the same at every run.
"""

import math
import os
import random
import sys
import wave

RATE = 44100
PEAK = round(32767 * 10 ** (-3 / 20))  # -3 dBFS
TAU = 2 * math.pi

NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """Frequency of a note such as "A4", "C#5" or "Bb3"."""
    step = NOTES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 440.0 * 2 ** ((step + 12 * (int(rest) - 4)) / 12)


def silence(dur):
    return [0.0] * int(dur * RATE)


def envelope(n, attack, release, curve=None):
    """Gains for n samples: a linear attack, then `curve` (decay rate per second, or None
    for a flat hold), then a linear release."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if curve is not None:
            g *= math.exp(-curve * i / RATE)
        if i > n - r:
            g *= (n - i) / r
        out.append(g)
    return out


def wave_value(kind, phase):
    p = phase % TAU
    if kind == "sine":
        return math.sin(p)
    if kind == "square":
        return 0.6 if p < math.pi else -0.6
    if kind == "saw":
        return 0.7 * (p / math.pi - 1.0)
    if kind == "tri":
        return 0.9 * (2 * abs(p / math.pi - 1.0) - 1.0)
    raise ValueError(kind)


def tone(freq, dur, kind="sine", harmonics=((1, 1.0),), attack=0.005, release=0.02, decay=None, glide=None,
         vibrato=(0.0, 0.0)):
    """A tone of dur seconds. glide: the frequency at the end (exponential slide);
    vibrato: (rate in Hz, depth as a fraction of the frequency)."""
    n = int(dur * RATE)
    env = envelope(n, attack, release, decay)
    out = []
    phases = [0.0] * len(harmonics)
    for i in range(n):
        t = i / RATE
        f = freq if glide is None else freq * (glide / freq) ** (i / max(1, n - 1))
        if vibrato[1]:
            f *= 1 + vibrato[1] * math.sin(TAU * vibrato[0] * t)
        v = 0.0
        for k, (h, amp) in enumerate(harmonics):
            phases[k] += TAU * f * h / RATE
            v += amp * wave_value(kind, phases[k])
        out.append(v * env[i])
    return out


def noise(dur, seed, attack=0.002, release=0.02, decay=None, lowpass=None, highpass=None):
    """White noise through optional one-pole filters (cut-off frequencies in Hz)."""
    r = random.Random(seed)
    n = int(dur * RATE)
    env = envelope(n, attack, release, decay)
    out = []
    lp = hp = prev = 0.0
    alpha = 1 - math.exp(-TAU * lowpass / RATE) if lowpass else 1.0
    beta = math.exp(-TAU * highpass / RATE) if highpass else 0.0
    for i in range(n):
        x = r.uniform(-1.0, 1.0)
        lp += alpha * (x - lp)
        y = lp
        if highpass:
            hp = beta * (hp + y - prev)
            prev = y
            y = hp
        out.append(y * env[i])
    return out


def pluck(freq, dur, seed, damping=0.996):
    """A plucked string (Karplus-Strong)."""
    r = random.Random(seed)
    period = max(2, int(RATE / freq))
    buf = [r.uniform(-1.0, 1.0) for _ in range(period)]
    n = int(dur * RATE)
    out = []
    for i in range(n):
        a = buf[i % period]
        b = buf[(i + 1) % period]
        buf[i % period] = damping * 0.5 * (a + b)
        out.append(a)
    env = envelope(n, 0.001, 0.03)
    return [v * e for v, e in zip(out, env)]


def mallet(freq, dur, hardness=1.0):
    """A marimba-like bar: a fundamental and a quickly fading fourth partial."""
    a = tone(freq, dur, harmonics=((1, 1.0),), attack=0.002, release=0.03, decay=4.0 / dur)
    b = tone(freq * 3.93, min(dur, 0.25), harmonics=((1, 0.5 * hardness),), attack=0.001, release=0.02, decay=25)
    return mix((0, a), (0, b))


def bell(freq, dur):
    """A glockenspiel bar: inharmonic partials that fade at their own speed."""
    parts = [(1.0, 1.0, 3.0), (2.76, 0.5, 6.0), (5.40, 0.25, 10.0), (8.93, 0.12, 16.0)]
    return mix(*[(0, tone(freq * h, dur, attack=0.001, release=0.03, decay=d / dur * 1.2,
                          harmonics=((1, amp),))) for h, amp, d in parts])


def mix(*parts):
    """Sums (offset in seconds, samples) pairs."""
    n = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * n
    for off, s in parts:
        o = int(off * RATE)
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def seq(notes, maker, step, overlap=1.0):
    """A melody: each (note, length in steps) made by maker(freq, seconds)."""
    parts, t = [], 0.0
    for name, length in notes:
        if name:
            parts.append((t, maker(note(name), step * length * overlap)))
        t += step * length
    return mix(*parts)


def scale(samples, gain):
    return [v * gain for v in samples]


def write(path, samples):
    """Writes the sound with its peak at -3 dBFS."""
    top = max(abs(v) for v in samples) or 1.0
    frames = bytearray()
    for v in samples:
        s = int(round(v / top * PEAK))
        frames += s.to_bytes(2, "little", signed=True)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ---- sound001 "Standard": electronic ------------------------------------------------------

def lead(freq, dur):
    return tone(freq, dur, "square", ((1, 1.0), (2, 0.25)), attack=0.004, release=0.04, decay=3.0)


def standard():
    s = {}
    s["right"] = seq([("E6", 1), ("A6", 2)], lambda f, d: tone(f, d, "sine", ((1, 1.0), (2, 0.3), (3, 0.15)),
                                                               decay=6.0), 0.09)
    s["wrong"] = seq([("D#3", 1), ("A2", 2)], lambda f, d: tone(f, d, "saw", ((1, 1.0), (1.01, 0.8)),
                                                                release=0.06), 0.16)
    s["nextlevel"] = mix((0, seq([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 1)], lead, 0.11)),
                         (0.44, tone(note("C5"), 0.9, "square", ((1, 0.5), (1.25, 0.4), (1.5, 0.4), (2, 0.4)),
                                     decay=2.5, release=0.2)))
    s["clack"] = mix((0, noise(0.09, "clack", release=0.03, decay=60, highpass=1500)),
                     (0, tone(2200, 0.04, decay=90, release=0.01)))
    s["gameover"] = seq([("G4", 2), ("F#4", 2), ("F4", 2), ("E4", 6)],
                        lambda f, d: tone(f, d, "tri", ((1, 1.0), (2, 0.2)), vibrato=(5.5, 0.012), release=0.15,
                                          decay=0.8), 0.2)
    s["wall"] = mix((0, tone(95, 0.45, glide=45, decay=7, release=0.05)),
                    (0, noise(0.12, "wall", decay=30, lowpass=600)))
    s["wallaway"] = mix((0, noise(0.6, "wallaway", attack=0.05, release=0.25, lowpass=3000, highpass=400)),
                        (0, scale(tone(300, 0.6, glide=1400, attack=0.05, release=0.25), 0.5)))
    s["fire"] = mix((0, tone(1800, 0.35, "square", glide=200, release=0.05, decay=4)),
                    (0, scale(noise(0.2, "fire", decay=15, highpass=2000), 0.3)))
    s["disappear"] = tone(900, 0.3, "sine", ((1, 1.0), (3, 0.2)), glide=180, release=0.05, decay=3)
    return s


# ---- sound002 "Klänge": mallets, strings and wood -------------------------------------------

def wood(freq, dur):
    return mix((0, tone(freq, dur, harmonics=((1, 1.0), (2.3, 0.4)), attack=0.001, decay=40, release=0.01)),
               (0, scale(noise(0.02, "wood%d" % int(freq), decay=200, highpass=800), 0.4)))


def klaenge():
    s = {}
    s["right"] = seq([("C6", 1), ("E6", 1), ("G6", 3)], lambda f, d: bell(f, d), 0.08, overlap=4)
    s["wrong"] = seq([("E3", 1), ("Eb3", 2)], lambda f, d: pluck(f, d, "wrong%d" % int(f), 0.994), 0.18, overlap=1.5)
    s["nextlevel"] = seq([("G4", 1), ("C5", 1), ("E5", 1), ("G5", 1), ("C6", 1), ("E6", 1), ("G6", 4)],
                         lambda f, d: mallet(f, max(d, 0.5)), 0.1)
    s["clack"] = wood(1200, 0.085)
    s["gameover"] = seq([("A4", 2), ("E4", 2), ("C4", 2), ("A3", 6)],
                        lambda f, d: pluck(f, d, "over%d" % int(f), 0.998), 0.2, overlap=1.4)[:int(2.45 * RATE)]
    s["wall"] = mix((0, mallet(note("C2"), 0.6, 0.3)), (0, scale(wood(180, 0.1), 0.6)))
    s["wallaway"] = seq([("C5", 1), ("D5", 1), ("E5", 1), ("G5", 1), ("A5", 1), ("C6", 2)],
                        lambda f, d: mallet(f, 0.35), 0.06)
    s["fire"] = seq([("G5", 1), ("G6", 2)], lambda f, d: bell(f, 0.6), 0.07)
    s["disappear"] = seq([("E6", 1), ("B5", 1), ("G5", 1), ("E5", 2)], lambda f, d: mallet(f, 0.3, 0.6), 0.05)
    return s


# ---- the animals' calls (avatar001/ton-L-3.wav) ----------------------------------------------

def call_bee():
    buzz = tone(220, 1.4, "saw", ((1, 1.0), (2, 0.3)), vibrato=(9, 0.06), attack=0.1, release=0.3)
    return mix((0, buzz), (0.2, scale(seq([("C5", 1), ("E5", 1), ("G5", 2)], mallet, 0.25), 0.7)))


def call_bird():
    chirps = [(0.15 * k + (0.05 if k % 2 else 0), tone(2600 + 300 * (k % 3), 0.08, glide=3600 + 200 * (k % 2),
                                                    release=0.02)) for k in range(7)]
    return mix(*chirps)


def call_cow():
    return tone(140, 1.6, "saw", ((1, 1.0), (2, 0.5), (3, 0.25)), glide=110, attack=0.15, release=0.4,
                vibrato=(4, 0.01))


def call_rooster():
    return seq([("G5", 1), ("D6", 1), ("E6", 1), ("D6", 3)],
               lambda f, d: tone(f, d, "saw", ((1, 0.8), (2, 0.4)), vibrato=(7, 0.02), attack=0.02,
                                 release=0.08), 0.16)


def call_dog():
    bark = lambda k: mix((0, tone(420, 0.16, "saw", ((1, 1.0), (2, 0.4)), glide=300, decay=8, release=0.03)),
                         (0, scale(noise(0.12, "dog%d" % k, decay=20, lowpass=2500), 0.5)))
    return mix((0, bark(0)), (0.3, bark(1)), (0.9, bark(2)), (1.2, bark(3)))


def call_frog():
    croak = lambda k: tone(110 + 8 * k, 0.22, "square", ((1, 1.0),), vibrato=(30, 0.2), release=0.05, decay=3)
    return mix(*[(0.32 * k, croak(k)) for k in range(4)])


def call_owl():
    hoot = lambda f: tone(f, 0.5, "sine", ((1, 1.0), (2, 0.1)), glide=f * 0.92, attack=0.06, release=0.2)
    return mix((0, hoot(520)), (0.7, hoot(500)), (1.1, hoot(480)))


def call_whale():
    bubble = lambda k: tone(300 + 90 * k, 0.09, glide=900 + 120 * k, attack=0.005, release=0.03)
    song = tone(180, 1.5, "sine", ((1, 1.0), (2, 0.2)), glide=320, attack=0.3, release=0.5, vibrato=(3, 0.02))
    return mix((0, song), *[(0.2 + 0.13 * k, scale(bubble(k), 0.6)) for k in range(8)])


def call_wolf():
    return tone(300, 2.2, "sine", ((1, 1.0), (2, 0.25), (3, 0.1)), glide=520, attack=0.3, release=0.8,
                vibrato=(5, 0.015))


def call_lion():
    return mix((0, noise(1.3, "lion", attack=0.15, release=0.5, lowpass=500)),
               (0, scale(tone(90, 1.3, "saw", glide=70, attack=0.15, release=0.5), 0.6)))


def call_elephant():
    return tone(300, 1.4, "saw", ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.2)), glide=620, attack=0.08,
                release=0.3, vibrato=(6, 0.03))


def call_dragon():
    hiss = noise(0.9, "dragon", attack=0.2, release=0.3, highpass=2000)
    fanfare = seq([("C4", 1), ("G4", 1), ("C5", 1), ("E5", 3)], lead, 0.18)
    return mix((0, hiss), (0.7, fanfare))


CALLS = [call_bee, call_bird, call_cow, call_rooster, call_dog, call_frog, call_owl, call_whale, call_wolf,
         call_lion, call_elephant, call_dragon]

TEXTS = {
    "sound001/_compat.txt": "#D1#\r\n#D2#\r\n#D3#\r\n",
    "sound001/_name.txt": "Standard\r\n",
    "sound002/_compat.txt": "#D1#\r\n#D2#\r\n#D3#\r\n",
    "sound002/_name.txt": "Klänge\r\n",
}


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: soundgen.py OUT")
    out = sys.argv[1]
    for folder, sounds in (("sound001", standard()), ("sound002", klaenge())):
        for name, samples in sorted(sounds.items()):
            write(os.path.join(out, folder, name + ".wav"), samples)
    for level, call in enumerate(CALLS, 1):
        write(os.path.join(out, "avatar001", "ton-%d-3.wav" % level), call())
    for path, text in sorted(TEXTS.items()):
        with open(os.path.join(out, path), "wb") as f:
            f.write(text.encode("cp1252"))


if __name__ == "__main__":
    main()
