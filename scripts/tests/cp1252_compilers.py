#!/usr/bin/env python3
"""Compiles a few of the library's sources with clang++ and with g++ and compares their
German texts byte for byte: both objects must hold each sample text in Windows-1252 and
none in UTF-8, and the non-ASCII strings of each source must be the same in both.

  cp1252_compilers.py BUILD_DIR CLANG GXX

The include paths, defines, language standard and charset options are the build's own,
read from BUILD_DIR/compile_commands.json; optimisation is off so that every literal
stays a string in the object's read-only data, and gcc is asked to put its strings into
string sections as clang does.
"""
import json
import os
import shlex
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Sources of the game, the GUI library and a tool, with texts each must hold.
SAMPLES = {
    "game/shell/round/levelconfig.cpp": ["  %d Wörter in der Wörterdatei", "enthält keine Wörter",
                                         "ist beschädigt oder kann nicht gelesen werden"],
    "vexa/gui/dialogs/colorchooser.cpp": ["Farbe wählen", "Grün"],
    "vexa/gui/dialogs/message.cpp": ["F12 fünfmal hintereinander zeigt dieses Fenster."],
    "tools/reports/crash/window.cpp": ["Sorry dafür!!"],
}

# Options taken over from the build, alone or with the argument that follows them.
KEEP_WITH_ARG = ("-I", "-isystem", "-iquote", "-include", "-D", "-U")
KEEP_PREFIX = ("-I", "-isystem", "-iquote", "-D", "-U", "-std=", "-finput-charset=", "-fexec-charset=")


def build_options(build_dir, source):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    path = os.path.join(ROOT, source)
    for e in entries:
        if os.path.realpath(e["file"]) == os.path.realpath(path):
            args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
            break
    else:
        sys.exit("%s is not in %s/compile_commands.json" % (source, build_dir))
    kept = []
    i = 1
    while i < len(args):
        a = args[i]
        if a in KEEP_WITH_ARG and i + 1 < len(args):
            kept += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(KEEP_PREFIX) or a == "-pthread":
            kept.append(a)
        i += 1
    return kept


def rodata(obj):
    """The object's read-only data (ELF64, little-endian): all of it, and that of its
    string sections alone (where both compilers put the literals, and no numbers)."""
    with open(obj, "rb") as f:
        elf = f.read()
    if elf[:4] != b"\x7fELF" or elf[4] != 2 or elf[5] != 1:
        sys.exit("%s: not a 64-bit little-endian ELF object" % obj)
    shoff, = struct.unpack_from("<Q", elf, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", elf, 0x3A)

    def section(k):
        name, kind, flags, _, offset, size = struct.unpack_from("<IIQQQQ", elf, shoff + k * shentsize)
        return name, kind, flags, offset, size

    names_at = section(shstrndx)[3]
    everything = strings = b""
    for k in range(shnum):
        name, kind, flags, offset, size = section(k)
        end = elf.index(b"\0", names_at + name)
        if elf[names_at + name:end].startswith(b".rodata") and kind != 8:  # 8: no bits
            everything += elf[offset:offset + size] + b"\0"
            if flags & 0x20:  # strings
                strings += elf[offset:offset + size] + b"\0"
    return everything, strings


def high_strings(data):
    return {s for s in data.split(b"\0") if any(b > 127 for b in s)}


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    build_dir, clang, gxx = argv
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        for source, texts in SAMPLES.items():
            options = build_options(build_dir, source)
            found = {}
            for compiler in (clang, gxx):
                obj = os.path.join(tmp, os.path.basename(compiler) + ".o")
                # Without optimisation gcc merges no strings unless asked to, and then keeps
                # them in string sections as clang does.
                merge = ["-fmerge-constants"] if compiler == gxx else []
                # clang gets what a clang build gets: no execution character set, which
                # only gcc is given.
                own = [o for o in options if compiler == gxx or not o.startswith("-fexec-charset=")]
                cmd = [compiler] + own + merge + ["-w", "-O0", "-g0", "-c", os.path.join(ROOT, source), "-o", obj]
                try:
                    run = subprocess.run(cmd, capture_output=True, text=True)
                except OSError as e:
                    failed.append("%s: cannot run %s: %s" % (source, compiler, e))
                    continue
                if run.returncode != 0:
                    failed.append("%s with %s does not compile:\n%s" % (source, compiler, run.stderr[-2000:]))
                    continue
                everything, found[compiler] = rodata(obj)
                for text in texts:
                    if text.encode("cp1252") not in everything:
                        bad = " (it holds the UTF-8 bytes)" if text.encode("utf-8") in everything else ""
                        failed.append("%s with %s: no Windows-1252 %r%s" % (source, compiler, text, bad))
            if len(found) == 2:
                a, b = (high_strings(found[c]) for c in (clang, gxx))
                for s in sorted(a ^ b):
                    failed.append("%s: only %s has %r" % (source, clang if s in a else gxx, s))
                print("%s: %d non-ASCII strings, the same from both compilers" % (source, len(a)) if a == b else
                      "%s: the compilers' non-ASCII strings differ" % source)
    for f in failed:
        print(f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
