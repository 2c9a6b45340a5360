#!/bin/sh
# short_wait.sh SOURCE SHIPPED WORK: the reading check refuses a D3 table whose wait at level 12
# is the 6000 ms it once had, shorter than an average reader of the level needs for its
# longest group, and names the level and the group.
set -u
here=$1
shipped=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cp "$here/d2.tsv" "$work/"
awk -F '\t' 'BEGIN { OFS = "\t" } $1 == "maximale Wartezeit [ms]" { $13 = 6000 } { print }' "$here/d3.tsv" > "$work/d3.tsv"
if python3 "$here/reading.py" --tables "$work" "$shipped" > "$work/out"; then
  echo "short_wait: accepted"; exit 1
fi
grep -q "^#D3# level 12: the wait 6000 ms is below the [0-9]* ms a child needs for" "$work/out" ||
  { echo "short_wait: said $(cat "$work/out")"; exit 1; }
echo "short_wait: refused"
