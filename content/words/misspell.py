"""The written rules of typical spelling errors that make the wrong forms of D2 and D3.

Each rule turns a correct word into wrong forms at the places where pupils make that error.
The D2 rules change exactly one letter and keep the length (the game asks for the wrong
letter); the D3 rules may also drop or add a letter. A rule's place in RULES is its rank:
the easy errors come first, and a row's forms are ordered by it.

    forms(word, names)  -> [(form, rule name, place of the change)] in rank order
"""

VOWELS = frozenset("aeiouäöüyAEIOUÄÖÜY")
SMALL_VOWELS = frozenset("aeiouäöüy")
# Letters after which a syllable-final b, d or g stays a consonant cluster's end; before
# r and l they usually begin the next syllable (Ad-ler is rare, Ze-bra the rule).
ONSET_AFTER = frozenset("rlRL")


def is_consonant(c):
    return c.isalpha() and c not in VOWELS


def at(word, i):
    return word[i] if 0 <= i < len(word) else ""


def sub(word, i, c):
    return word[:i] + c + word[i + 1:]


def unstressed_e(word, i):
    """An e of an ending (-e, -en, -er, -el, -em, -es, -et, -ern, -ung) or of the prefixes
    ge- and be-: its sound is no clear e, so nobody writes it ä."""
    low = word.lower()
    rest = low[i + 1:]
    if rest in ("", "n", "r", "l", "m", "s", "t", "rn", "ln", "nd"):
        return True
    return i == 1 and low[:2] in ("ge", "be") and len(word) > 4


# Each rule: name -> (title, D2 (one letter, same length) or not, function word -> [(form, place)]).
def small_noun(word):
    """A noun's capital written small: Hund -> hund."""
    if word[0].isupper() and len(word) > 1 and word[1:].islower():
        return [(word[0].lower() + word[1:], 0)]
    return []


def dots(word):
    """An umlaut without its dots: Mädchen -> Madchen."""
    plain = {"ä": "a", "ö": "o", "ü": "u", "Ä": "A", "Ö": "O", "Ü": "U"}
    return [(sub(word, i, plain[c]), i) for i, c in enumerate(word) if c in plain and i > 0]


def final_devoicing(voiced, voiceless):
    """A voiced b, d or g at the end of a syllable written as it sounds (Hund -> Hunt), and
    the reverse at the end of the word (Brot -> Brod)."""
    def rule(word):
        out = []
        low = word.lower()
        for i, c in enumerate(low):
            if i == 0:
                continue
            nxt = at(low, i + 1)
            prev = low[i - 1]
            if c == voiced:
                if voiced == "g" and prev == "n":
                    continue                       # ng is one sound
                if nxt == "" or (is_consonant(nxt) and nxt not in ONSET_AFTER and nxt != voiced):
                    out.append((sub(word, i, voiceless), i))
            elif c == voiceless and nxt == "" and (prev in SMALL_VOWELS or prev in "lmnr"):
                if voiceless == "k" and prev == "n":
                    continue                       # nk is one sound
                if voiceless == "p" and prev == "m":
                    continue
                out.append((sub(word, i, voiced), i))
        return out
    return rule


def stressed_vowel(word):
    """The place of the stressed vowel: the first vowel, after the prefixes be-, ge-, ver-,
    zer-, ent- (a compound's first part carries the stress)."""
    low = word.lower()
    start = 0
    for prefix in ("ver", "zer", "ent", "be", "ge"):
        rest = low[len(prefix):]
        if low.startswith(prefix) and rest[:1] not in SMALL_VOWELS and any(c in SMALL_VOWELS for c in rest):
            start = len(prefix)
            break
    for i in range(start, len(low)):
        if low[i] in SMALL_VOWELS:
            return i
    return -1


def e_ae(word):
    """ä written e (Käse -> Kese) and the stressed e written ä (Bett -> Bätt); not in äu, eu,
    ei, ie."""
    out = []
    low = word.lower()
    stress = stressed_vowel(word)
    for i, c in enumerate(low):
        nxt, prev = at(low, i + 1), at(low, i - 1)
        if c == "ä" and nxt != "u":
            out.append((sub(word, i, "E" if word[i].isupper() else "e"), i))
        elif c == "e" and i == stress and nxt not in ("u", "i", "e") and prev not in ("i", "e") \
                and not unstressed_e(word, i):
            out.append((sub(word, i, "Ä" if word[i].isupper() else "ä"), i))
    return out


def eu_aeu(word):
    """äu written eu (Häuser -> Heuser) and eu written äu (heute -> häute)."""
    out = []
    for i, c in enumerate(word):
        if at(word, i + 1) != "u":
            continue
        swap = {"ä": "e", "e": "ä", "Ä": "E", "E": "Ä"}.get(c)
        if swap:
            out.append((sub(word, i, swap), i))
    return out


def ei_ai(word):
    """ei written ai: Seite -> Saite, Eis -> Ais."""
    return [(sub(word, i, "A" if c == "E" else "a"), i)
            for i, c in enumerate(word) if c in "eE" and at(word, i + 1) == "i"]


def ai_ei(word):
    """ai written ei, the far more frequent spelling of the sound: Mai -> Mei, Kaiser -> Keiser."""
    return [(sub(word, i, "E" if c == "A" else "e"), i)
            for i, c in enumerate(word) if c in "aA" and at(word, i + 1) == "i"]


def v_f(word):
    """v written f (Vogel -> Fogel) and f written v at a syllable's start (Fisch -> Visch)."""
    out = []
    low = word.lower()
    for i, c in enumerate(low):
        nxt, prev = at(low, i + 1), at(low, i - 1)
        up = word[i].isupper()
        if c == "v":
            out.append((sub(word, i, "F" if up else "f"), i))
        elif c == "f" and prev not in ("p", "f") and nxt in SMALL_VOWELS \
                and (i == 0 or prev in SMALL_VOWELS or prev in "lnr"):
            out.append((sub(word, i, "V" if up else "v"), i))
    return out


def sz_s(word):
    """ß written s (Fuß -> Fus) and an s at the end after a vowel written ß (Haus -> Hauß)."""
    out = []
    for i, c in enumerate(word):
        if c == "ß":
            out.append((sub(word, i, "s"), i))
        elif c == "s" and i == len(word) - 1 and at(word, i - 1) in SMALL_VOWELS:
            out.append((sub(word, i, "ß"), i))
    return out


def ie_ih(word):
    """ie written ih: Biene -> Bihne."""
    return [(sub(word, i + 1, "h"), i + 1) for i, c in enumerate(word)
            if c in "iI" and at(word, i + 1) == "e" and at(word, i + 2) != "h"
            and not (i + 2 == len(word) and len(word) > 5)]   # Familie ends in i-e


def ck_kk(word):
    """ck written kk: Zucker -> Zukker."""
    return [(sub(word, i, "k"), i) for i, c in enumerate(word) if c == "c" and at(word, i + 1) == "k"]


def tz_zz(word):
    """tz written zz: Katze -> Kazze."""
    return [(sub(word, i, "z"), i) for i, c in enumerate(word) if c == "t" and at(word, i + 1) == "z" and i > 0]


# The D3 rules: a letter dropped or added.
def drop(word, i):
    return word[:i] + word[i + 1:]


def ck_k(word):
    """ck written k: Zucker -> Zuker."""
    return [(drop(word, i), i) for i, c in enumerate(word) if c == "c" and at(word, i + 1) == "k"]


def tz_z(word):
    """tz written z: Katze -> Kaze."""
    return [(drop(word, i), i) for i, c in enumerate(word) if c == "t" and at(word, i + 1) == "z" and i > 0]


DOUBLES = "bdfglmnprst"


def double_single(word):
    """A double consonant written single: Sonne -> Sone."""
    return [(drop(word, i), i) for i, c in enumerate(word)
            if i > 0 and c in DOUBLES and at(word, i + 1) == c]


def single_double(word):
    """A single consonant after a vowel written double (Hose -> Hosse, Tiger -> Tigger), k as
    ck (Haken -> Hacken) and z as tz (Brezel -> Bretzel)."""
    out = []
    for i, c in enumerate(word):
        prev, nxt = at(word, i - 1), at(word, i + 1)
        if i == 0 or prev not in SMALL_VOWELS or nxt == c or (nxt and not (nxt in SMALL_VOWELS)):
            continue
        if at(word, i - 2).lower() in SMALL_VOWELS:
            continue                               # after au, ei, eu, ie the vowel is long
        if prev == "e" and (at(word, i - 2) == "i" or unstressed_e(word, i - 1)):
            continue                               # ie is long by its e; an ending's e is short
        if c in DOUBLES and c != "s" and not (nxt == "" and c in "bdg"):
            out.append((word[:i] + c + word[i:], i))
        elif c == "s" and nxt:
            out.append((word[:i] + "ss" + word[i + 1:], i))
        elif c == "k":
            out.append((word[:i] + "c" + word[i:], i))
        elif c == "z":
            out.append((word[:i] + "t" + word[i:], i))
    return out


def ie_i(word):
    """ie written i: Biene -> Bine."""
    return [(drop(word, i + 1), i + 1) for i, c in enumerate(word) if c in "iI" and at(word, i + 1) == "e"]


def i_ie(word):
    """A long i written without e, the reverse: Tiger -> Tieger."""
    out = []
    for i, c in enumerate(word):
        if c not in "iI" or at(word, i + 1) in ("e", "") or at(word, i - 1).lower() in ("e", "a"):
            continue
        nxt, after = at(word, i + 1), at(word, i + 2)
        if is_consonant(nxt) and after in SMALL_VOWELS and nxt != "h":
            out.append((word[:i + 1] + "e" + word[i + 1:], i + 1))
    return out


def h_dropped(word):
    """A silent h dropped: Bahn -> Ban, Schuh -> Schu."""
    out = []
    for i, c in enumerate(word):
        if c != "h" or i == 0 or at(word, i - 1) not in SMALL_VOWELS or at(word, i - 2) in ("c", "s"):
            continue
        nxt = at(word, i + 1)
        if nxt == "" or nxt in "lmnr":
            out.append((drop(word, i), i))
    return out


def h_added(word):
    """A silent h added after a long vowel before l, m, n, r: Schule -> Schuhle."""
    out = []
    for i, c in enumerate(word):
        prev, nxt = at(word, i - 1), at(word, i + 1)
        if c not in "lmnr" or i < 2 or prev not in "aeouäöü" or at(word, i - 2) in VOWELS:
            continue
        if prev == "e" and unstressed_e(word, i - 1):
            continue
        if nxt == "" or (nxt in SMALL_VOWELS and not unstressed_e(word, i - 1)):
            out.append((word[:i] + "h" + word[i:], i))
    return out


def long_vowel_single(word):
    """A doubled vowel written single: Meer -> Mer, Boot -> Bot."""
    return [(drop(word, i), i) for i, c in enumerate(word) if c in "aeo" and at(word, i + 1) == c]


def sz_ss(word):
    """ß written ss (Fuß -> Fuss) and ss written ß (Fluss -> Fluß)."""
    out = []
    for i, c in enumerate(word):
        if c == "ß":
            out.append((word[:i] + "ss" + word[i + 1:], i))
        elif c == "s" and at(word, i + 1) == "s" and at(word, i - 1) != "s":
            out.append((word[:i] + "ß" + word[i + 2:], i))
    return out


def er_a(word):
    """The ending -er written as it sounds, -a, or without its e: Winter -> Winta, Wintr."""
    i = len(word) - 2
    if i >= 2 and word.endswith("er") and is_consonant(word[i - 1]) and stressed_vowel(word) != i:
        return [(word[:i] + "a", i), (word[:i] + "r", i)]
    return []


def st_t(word):
    """The t of a final st left out, as it is hardly heard: August -> Augus, Herbst -> Herbs."""
    if len(word) >= 5 and word.endswith("st"):
        return [(word[:-1], len(word) - 1)]
    return []


class Rule:
    def __init__(self, name, title, same_length, make):
        self.name = name
        self.title = title
        self.same_length = same_length
        self.make = make


RULES = [
    Rule("klein", "Nomen klein geschrieben", True, small_noun),
    Rule("punkte", "Umlaut ohne Punkte", True, dots),
    Rule("dt", "d/t am Silbenende", True, final_devoicing("d", "t")),
    Rule("bp", "b/p am Silbenende", True, final_devoicing("b", "p")),
    Rule("gk", "g/k am Silbenende", True, final_devoicing("g", "k")),
    Rule("ck", "ck als kk", True, ck_kk),
    Rule("tz", "tz als zz", True, tz_zz),
    Rule("ie", "ie als ih", True, ie_ih),
    Rule("ae", "ä/e verwechselt", True, e_ae),
    Rule("aeu", "äu/eu verwechselt", True, eu_aeu),
    Rule("ai", "ei als ai", True, ei_ai),
    Rule("ei", "ai als ei", True, ai_ei),
    Rule("vf", "v/f verwechselt", True, v_f),
    Rule("sz", "ß/s verwechselt", True, sz_s),
    # Only D3: a letter dropped or added.
    Rule("k", "ck als k", False, ck_k),
    Rule("z", "tz als z", False, tz_z),
    Rule("einfach", "Doppelkonsonant einfach", False, double_single),
    Rule("doppelt", "einfacher Konsonant verdoppelt", False, single_double),
    Rule("i", "ie als i", False, ie_i),
    Rule("ii", "i als ie", False, i_ie),
    Rule("h-", "Dehnungs-h weggelassen", False, h_dropped),
    Rule("h+", "Dehnungs-h hinzugefügt", False, h_added),
    Rule("vokal", "Doppelvokal einfach", False, long_vowel_single),
    Rule("ss", "ß/ss verwechselt", False, sz_ss),
    Rule("er", "-er als -a oder -r", False, er_a),
    Rule("st", "t nach s am Ende weggelassen", False, st_t),
]
BY_NAME = {r.name: r for r in RULES}
D2_RULES = [r.name for r in RULES if r.same_length]
D3_RULES = [r.name for r in RULES]


def forms(word, names):
    """Every wrong form that the named rules make of word, in rank order, each once:
    (form, rule name, place of the change)."""
    out = []
    seen = {word}
    for rule in RULES:
        if rule.name not in names:
            continue
        for form, place in rule.make(word):
            if form not in seen:
                seen.add(form)
                out.append((form, rule.name, place))
    return out


def pairs(word, names):
    """Wrong forms with two errors: each single form with one more error of the named rules,
    in rank order of the first and then the second error; none of them a single form. A word
    written small is no part of them (a small first letter alone tells the error)."""
    names = [n for n in names if n != "klein"]
    singles = [f for f, _, _ in forms(word, names)]
    seen = {word} | set(singles)
    out = []
    for single in singles:
        for form, _, _ in forms(single, names):
            if form not in seen:
                seen.add(form)
                out.append(form)
    return out
