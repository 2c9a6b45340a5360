#!/usr/bin/env python3
"""The literal converter on the cases that a C++ lexer gets wrong easily: each input line
is converted, compared with the expected line, and converted again without a change."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "cp1252_literals.py")

CASES = [
    # An ordinary literal; the readable text follows as a comment.
    ('f("für");', 'f("f\\374r");  // "für"'),
    # An escape is never followed by a digit it could swallow, and a hex escape stays.
    ('f("\\xfcä1b");', 'f("\\xfc\\3441b");  // "\\xfcä1b"'),
    # Character literals, also after a digit separator, which opens no literal.
    ("int n = 1'000; char c = 'ß';", "int n = 1'000; char c = '\\337';  // 'ß'"),
    # Comments keep their text, and a line with a comment gets no second one.
    ('f("Größe"); // "über"', 'f("Gr\\366\\337e"); // "über"'),
    ('/* "ä" */ f("ö");', '/* "ä" */ f("\\366");'),
    # A literal holding "//" still gets its comment; an escaped quote does not end it.
    ('f("http://ä\\"ü");', 'f("http://\\344\\"\\374");  // "http://ä\\"ü"'),
    # Prefixed literals keep their encoding.
    ('f(u8"ä", L"ö", u"ü", U"ß", u8R"(ä)");', 'f(u8"ä", L"ö", u"ü", U"ß", u8R"(ä)");'),
    # A raw string is split around the escape.
    ('f(R"x(a"ä)x");', 'f(R"x(a")x" "\\344");  // R"x(a"ä)x"'),
    ('f(R"(ä")");', 'f("\\344" R"(")");  // R"(ä")"'),
    # A macro's continued line gets no comment after its backslash.
    ('#define T "Männer" \\', '#define T "M\\344nner" \\'),
    # The euro sign is Windows-1252's 0x80.
    ("f(\"5 €\");", "f(\"5 \\200\");  // \"5 €\""),
]


def run(args):
    return subprocess.run([sys.executable, SCRIPT] + args, capture_output=True, text=True)


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "case.cpp")
        for given, wanted in CASES:
            with open(path, "w", encoding="utf-8") as f:
                f.write(given + "\n")
            first = run(["convert", path])
            with open(path, encoding="utf-8") as f:
                got = f.read().rstrip("\n")
            check = run(["--check", path])
            again = run(["convert", path])
            with open(path, encoding="utf-8") as f:
                twice = f.read().rstrip("\n")
            if first.returncode != 0 or got != wanted or check.returncode != 0 or twice != got:
                failed += 1
                print("FAIL %s\n  wanted %s\n  got    %s\n  again  %s\n%s%s" % (given, wanted, got, twice,
                                                                         first.stdout, check.stdout))
        # A character with no Windows-1252 byte stops the conversion and is named; --check
        # names a literal left in UTF-8.
        for text, args, says in (('f("\u2192");', "convert", "no Windows-1252 byte"),
                                 ('f("ä");', "--check", "case.cpp:1: non-ASCII literal")):
            with open(path, "w", encoding="utf-8") as f:
                f.write(text + "\n")
            refused = run([args, path])
            if refused.returncode == 0 or says not in refused.stdout:
                failed += 1
                print("FAIL: %s %s passed: %s" % (args, text, refused.stdout))
    print("%d passed, %d failed" % (len(CASES) + 2 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
