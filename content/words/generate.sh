#!/bin/sh
# generate.sh OUT TOOLS: makes the level editor's word sets (sources/wortset*.txt) in the
# program-folder root OUT. The level sets' word files are made with their sets
# (content/levels/generate.sh).
set -eu
out=$1
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"/wortset[0-9][0-9][0-9]
python3 "$here/wordgen.py" wordsets "$out" "$here"/sources/wortset*.txt
