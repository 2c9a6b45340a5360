#!/bin/bash
# Every system call of one pass of the table benchmark, ours (vxXBase: a read per field,
# vxXBase_Records: a whole-table pass, vxXBase_RecordReads: a fresh read per record) and
# shapelib's (shapelib/1: unbuffered preads, shapelib/0: as packaged, shapelib/2: buffered
# preads without seeks), counted with strace (the texts' check runs once a program run, so
# it cancels out): each side runs once with one pass and once with three (one iteration
# each), and the difference over two is one pass, without the table's making and the start.
# Usage: bench/xbase_syscalls.sh [build folder]
set -euo pipefail
bench="${1:-build}/bench/xbase_bench"
[ -x "$bench" ] || { echo "no $bench (make build first)" >&2; exit 1; }
command -v strace > /dev/null || { echo "strace is missing" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Calls by name of one run, "name count" a line.
calls() {
    strace -f -c -U name,calls -o "$tmp/trace" "$bench" --benchmark_filter="$1" \
        --benchmark_min_time=0.000000001 --benchmark_repetitions="$2" > /dev/null 2>&1
    awk 'NF == 2 && $2 ~ /^[0-9]+$/ && $1 != "total" { print $1, $2 }' "$tmp/trace" | sort -k1,1
}

for side in vxXBase vxXBase_Records vxXBase_RecordReads shapelib/1 shapelib/0 shapelib/2; do
    calls "BM_ReadAll_$side\$" 1 > "$tmp/one"
    calls "BM_ReadAll_$side\$" 3 > "$tmp/three"
    echo "$side: system calls of one pass"
    join -a 2 -e 0 -o 0,1.2,2.2 "$tmp/one" "$tmp/three" |
        awk '{ d = ($3 - $2) / 2; if (d > 0) { printf "  %-12s %10.1f\n", $1, d; t += d } }
             END { printf "  %-12s %10.1f\n", "all", t }'
done
