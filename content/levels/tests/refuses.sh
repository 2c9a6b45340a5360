#!/bin/sh
# refuses.sh LEVELGEN WORK: broken table sources make levelgen fail with the faulty line
# named, and leave no table behind.
set -u
gen=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
status=0
try() {   # try NAME EXPECTED-MESSAGE CONTENT
  printf '%b' "$3" > "$work/$1.tsv"
  if "$gen" "$work/$1.tsv" "$work/$1.dbf" 2> "$work/$1.err"; then
    echo "$1: accepted"; status=1
  elif ! grep -q "$2" "$work/$1.err"; then
    echo "$1: said $(cat "$work/$1.err"), not $2"; status=1
  elif [ -e "$work/$1.dbf" ]; then
    echo "$1: left a table"; status=1
  fi
}
try short_row "short_row.tsv:2: a row is a label alone" 'Stufe\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\nTempo\t1\t2\n'
try empty_cell "empty_cell.tsv:1: an empty cell" 'Stufe\t1\t2\t3\t4\t5\t6\t\t8\t9\t10\t11\t12\n'
try no_cp1252 "no Windows-1252 text" 'Stufe\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\0342\0230\0203\n'
try long_cell "longer than 100" "Stufe$(printf '\\t%0101d' 1)\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\n"
try empty "no rows" '# nothing\n'
rm -f "$work/missing.tsv"
"$gen" "$work/missing.tsv" "$work/missing.dbf" 2> "$work/missing.err" && { echo "missing: accepted"; status=1; }
grep -q "cannot be read" "$work/missing.err" || { echo "missing: said $(cat "$work/missing.err")"; status=1; }
[ $status = 0 ] && echo "refuses: every broken table refused"
exit $status
