#!/usr/bin/env python3
"""Keep the program's strings Windows-1252 whatever the compiler.

The sources are UTF-8, the program's strings are Windows-1252. No execution character
set is named to the compiler (clang knows only UTF-8), so a non-ASCII character in an
ordinary string or character literal is written as an octal escape of its Windows-1252
byte: "f\\374r" for "für". Octal escapes end after three digits, so a following digit
never joins them (a hex escape would swallow "\\xfc" + "a").

  cp1252_literals.py convert [FILE|DIR ...]   rewrite such literals in place
  cp1252_literals.py --check [FILE|DIR ...]   list them, exit 1 when there is any

Without paths, the repository's C and C++ sources are taken (those git knows, tracked or
new; without git, every one outside build folders).
Comments keep their UTF-8. Literals with a prefix (u8"", u"", U"", L"") are left as
they are: their encoding does not depend on the execution character set. Where the
line has room and no comment yet, convert appends the literal's readable text as a
comment. A second run changes nothing.
"""
import os
import subprocess
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inc", ".ipp")
PREFIXES = ("u8", "u", "U", "L")
# A trailing readable copy is added only while the line stays within this width.
COMMENT_WIDTH = 120


class Literal:
    """An ordinary (unprefixed) string or character literal: [start, end) in the text."""

    def __init__(self, start, end, raw_delim):
        self.start = start
        self.end = end
        self.raw_delim = raw_delim  # None, or the delimiter of a raw string literal


def scan(text):
    """Yields the ordinary literals and returns nothing else; comments are skipped."""
    i = 0
    n = len(text)
    literals = []
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            while j != -1 and text[j - 1] == "\\":  # a comment continued by a backslash
                j = text.find("\n", j + 1)
            i = n if j == -1 else j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j == -1 else j + 2
        elif c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            # A pp-number, which may hold digit separators (1'000) and exponent signs.
            i += 1
            while i < n:
                d = text[i]
                if d.isalnum() or d in "._":
                    i += 1
                elif d == "'" and i + 1 < n and (text[i + 1].isalnum() or text[i + 1] == "_"):
                    i += 1
                elif d in "+-" and text[i - 1] in "eEpP":
                    i += 1
                else:
                    break
        elif c.isalpha() or c == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if j < n and text[j] in "\"'":
                prefix = word[:-1] if word.endswith("R") and text[j] == '"' else word
                raw = word.endswith("R") and text[j] == '"'
                if prefix in PREFIXES or (prefix == "" and raw):
                    end, delim = literal_end(text, j, raw)
                    if prefix == "":
                        literals.append(Literal(i, end, delim))
                    i = end
                    continue
            i = j
        elif c in "\"'":
            end, _ = literal_end(text, i, False)
            literals.append(Literal(i, end, None))
            i = end
        else:
            i += 1
    return literals


def literal_end(text, quote, raw):
    """The end of the literal whose opening quote is at `quote`, and a raw delimiter."""
    n = len(text)
    if raw:
        paren = text.find("(", quote + 1)
        delim = text[quote + 1:paren]
        close = text.find(")" + delim + '"', paren + 1)
        if paren == -1 or close == -1:
            return n, delim
        return close + len(delim) + 2, delim
    q = text[quote]
    i = quote + 1
    while i < n:
        c = text[i]
        if c == "\\":
            i += 2
        elif c == q:
            return i + 1, None
        elif c == "\n":  # an unclosed quote (an apostrophe in #error text): stop at the line
            return i, None
        else:
            i += 1
    return n, None


def escape(ch):
    return "\\%03o" % ch.encode("cp1252")[0]


def convert_literal(body, raw_delim):
    """The literal's source text with each non-ASCII character escaped."""
    if raw_delim is None:
        return "".join(escape(ch) if ord(ch) > 127 else ch for ch in body)
    # A raw string cannot hold escapes: split it around each such character.
    head = 'R"' + raw_delim + "("
    tail = ")" + raw_delim + '"'
    inner = body[len(head):-len(tail)]
    out = []
    part = ""
    for ch in inner:
        if ord(ch) > 127:
            if part:
                out.append(head + part + tail)
                part = ""
            out.append('"' + escape(ch) + '"')
        else:
            part += ch
    if part or not out:
        out.append(head + part + tail)
    return " ".join(out)


def has_non_ascii(s):
    return any(ord(ch) > 127 for ch in s)


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def process(path, text, write):
    """Returns (new text, list of problems)."""
    literals = [lit for lit in scan(text) if has_non_ascii(text[lit.start:lit.end])]
    problems = []
    pieces = []
    last = 0
    readable = {}  # line end offset -> readable texts of that line's converted literals
    for lit in literals:
        body = text[lit.start:lit.end]
        where = "%s:%d" % (path, line_of(text, lit.start))
        bad = [ch for ch in body if ord(ch) > 127 and not can_encode(ch)]
        if bad:
            problems.append("%s: %r has no Windows-1252 byte" % (where, bad[0]))
            continue
        problems.append("%s: non-ASCII literal %s" % (where, body))
        if not write:
            continue
        pieces.append(text[last:lit.start])
        pieces.append(convert_literal(body, lit.raw_delim))
        last = lit.end
        if "\n" not in body:
            eol = text.find("\n", lit.end)
            readable.setdefault(len(text) if eol == -1 else eol, []).append(body)
    if not write:
        return text, problems
    pieces.append(text[last:])
    new = "".join(pieces)
    if readable:
        new = add_comments(text, new, readable)
    return new, problems


def can_encode(ch):
    try:
        ch.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def add_comments(old, new, readable):
    """Appends '// <readable text>' to lines whose literals were converted, where cheap."""
    old_lines = old.split("\n")
    new_lines = new.split("\n")
    if len(old_lines) != len(new_lines):
        return new
    # Map each line-end offset of the old text to its line number.
    ends = {}
    pos = 0
    for number, line in enumerate(old_lines):
        pos += len(line)
        ends[pos] = number
        pos += 1
    for eol, bodies in readable.items():
        number = ends.get(eol)
        if number is None:
            continue
        line = new_lines[number]
        if "//" in strip_literals(line) or "/*" in strip_literals(line) or line.rstrip().endswith("\\"):
            continue
        comment = "  // " + " ".join(bodies)
        if len(line.rstrip()) + len(comment) > COMMENT_WIDTH:
            continue
        new_lines[number] = line.rstrip() + comment
    return "\n".join(new_lines)


def strip_literals(line):
    """The line without the contents of its literals, to look for comment starts."""
    out = []
    last = 0
    for lit in scan(line):
        out.append(line[last:lit.start])
        out.append('""')
        last = lit.end
    out.append(line[last:])
    return "".join(out)


def sources(paths):
    if not paths:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        # The sources git knows, tracked or new; without git, every source in the tree.
        listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                capture_output=True, text=True, cwd=root)
        if listed.returncode == 0:
            return sorted({os.path.join(root, f) for f in listed.stdout.split("\0") if f.endswith(SOURCE_SUFFIXES)})
        paths = [root]
    found = []
    for p in paths:
        if os.path.isdir(p):
            for dirpath, dirnames, filenames in os.walk(p):
                dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not d.startswith("build"))
                found += [os.path.join(dirpath, f) for f in sorted(filenames) if f.endswith(SOURCE_SUFFIXES)]
        else:
            found.append(p)
    return found


def main(argv):
    if not argv or argv[0] not in ("convert", "--check"):
        sys.stderr.write(__doc__)
        return 2
    write = argv[0] == "convert"
    failed = False
    changed = 0
    for path in sources(argv[1:]):
        if not os.path.isfile(path):
            continue  # a tracked file removed in the work tree
        with open(path, "rb") as f:
            data = f.read()
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as e:
            print("%s: not UTF-8 (%s)" % (path, e))
            failed = True
            continue
        new, problems = process(path, text, write)
        for p in problems:
            if write and "no Windows-1252 byte" not in p:
                continue
            print(p)
            failed = True
        if write and new != text:
            with open(path, "wb") as f:
                f.write(new.encode("utf-8"))
            changed += 1
    if write:
        print("%d file(s) converted" % changed)
    elif failed:
        print("Write these characters as Windows-1252 escapes: scripts/cp1252_literals.py convert")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
