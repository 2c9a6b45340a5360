#!/bin/sh
# generate.sh OUT TOOLS: makes the level sets listed in sets.tsv in the program-folder root
# OUT: each set's "_compat.txt", "_name.txt" and word files from its word source
# (content/words/wordgen.py) and its "levels01.dbf" from its edition's table (levelgen).
set -eu
out=$1
tools=$2
here=$(cd "$(dirname "$0")" && pwd)
words=$here/../words
grep -v '^#' "$here/sets.tsv" | while IFS='	' read -r folder edition source name; do
  [ -n "$folder" ] || continue
  rm -rf "$out/$folder"
  flag=
  [ "$name" = named ] || flag=--no-name
  python3 "$words/wordgen.py" levelset "$words/sources/$source.txt" "$out/$folder" $flag
  table=$(echo "$edition" | tr 'D' 'd').tsv
  "$tools/levelgen" "$here/$table" "$out/$folder/levels01.dbf"
done
