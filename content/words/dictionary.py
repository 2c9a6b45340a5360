"""The German dictionaries that the word tools ask: hunspell's de_DE dictionary and
wngerman's word list (/usr/share/dict/ngerman), capitals as they spell them.

A word is known when hunspell accepts it or the list holds it. hunspell also takes a small
word with a capital (a sentence's start), so the list alone says how a word is written:
`listed` is exact. With WORDGEN_KNOWN set to a file, its lines are the only known and listed
words, and no dictionary is asked (the generator's tests use a small list of their own).
"""

import os
import subprocess

NGERMAN = "/usr/share/dict/ngerman"


class Missing(Exception):
    """The dictionaries are not installed."""


def hunspell_rejects(words):
    """The words that hunspell's de_DE dictionary does not accept."""
    words = sorted(set(words))
    if not words:
        return set()
    env = dict(os.environ, LC_ALL="C.UTF-8")
    try:
        run = subprocess.run(["hunspell", "-d", "de_DE", "-i", "utf-8", "-l"], input="\n".join(words) + "\n",
                             capture_output=True, text=True, encoding="utf-8", env=env, check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        raise Missing("hunspell with de_DE: %s" % e)
    return set(run.stdout.split())


LISTS = {}


def read_list(path):
    if path in LISTS:
        return LISTS[path]
    try:
        with open(path, encoding="utf-8") as f:
            LISTS[path] = set(f.read().split("\n")) - {""}
            return LISTS[path]
    except OSError as e:
        raise Missing("%s: %s" % (path, e))


class Dictionary:
    def __init__(self):
        fixture = os.environ.get("WORDGEN_KNOWN")
        self.fixture = fixture is not None
        self.listed = read_list(fixture if self.fixture else NGERMAN)
        self.accepted = set()
        self.asked = set()

    def ask(self, words):
        """Asks hunspell about words in one run; known() answers for them afterwards."""
        new = set(words) - self.asked - self.listed
        if new and not self.fixture:
            self.accepted |= new - hunspell_rejects(new)
        self.asked |= new

    def known(self, word):
        if word in self.listed or word in self.accepted:
            return True
        if word not in self.asked:
            self.ask([word])
            return word in self.accepted
        return False

    def lists(self, word):
        return word in self.listed
