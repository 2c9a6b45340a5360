#!/bin/sh
# generate.sh OUT TOOLS: makes the level sets listed in sets.tsv in the program-folder root
# OUT: each set's "_compat.txt", "_name.txt" and word files from its word source
# (content/words/wordgen.py) and its "levels01.dbf" from its table (levelgen): the table
# file, or "BASE+OWN", the rows of OWN in place of BASE's rows of the same labels. A set of a
# source already made (a template) is a copy of it without "_name.txt".
set -eu
out=$1
tools=$2
here=$(cd "$(dirname "$0")" && pwd)
words=$here/../words
made=
grep -v '^#' "$here/sets.tsv" | while IFS='	' read -r folder edition source name table; do
  [ -n "$folder" ] || continue
  rm -rf "$out/$folder"
  first=$(echo "$made" | tr ' ' '\n' | grep "^$source:" | head -n 1 | cut -d: -f2)
  if [ -n "$first" ] && [ "$name" != named ]; then
    mkdir -p "$out/$folder"
    cp "$out/$first"/* "$out/$folder"/
    rm -f "$out/$folder/_name.txt"
    continue
  fi
  flag=
  [ "$name" = named ] || flag=--no-name
  python3 "$words/wordgen.py" levelset "$words/sources/$source.txt" "$out/$folder" $flag
  case $table in
    *+*)
      merged=$(mktemp)
      awk -F '\t' 'NR == FNR { if ($0 !~ /^#/ && NF > 1) own[$1] = $0; next }
                   ($1 in own) { print own[$1]; next } { print }' \
        "$here/${table#*+}" "$here/${table%+*}" > "$merged"
      "$tools/levelgen" "$merged" "$out/$folder/levels01.dbf"
      rm -f "$merged";;
    *)
      "$tools/levelgen" "$here/$table" "$out/$folder/levels01.dbf";;
  esac
  if [ "$name" = named ]; then
    made="$made $source:$folder"
  fi
done
# The D2 and D3 tables' times leave a child of the level's age the time the reading model
# gives for the words just made (reading.py): a target or a wait too short stops here.
python3 "$here/reading.py" "$out"
