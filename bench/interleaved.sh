#!/bin/bash
# Runs benchmark programs in turn, pinned to the given cores, N rounds (each round runs every
# program once, so the programs' runs interleave), and prints per row the minimum and the
# median of its real time and CPU time over the rounds, and of each counter (min/median).
# Usage: bench/interleaved.sh [-n rounds] [-c cores] [-f filter] program...
# (programs under Xvfb, e.g. frame_bench's sdl rows: prefix them with "xvfb:").
# Two builds of one program (before and after a change) are named by their place: 1-name, 2-name.
set -euo pipefail
rounds=5 cores=0,1 filter=.
while getopts n:c:f: o; do
    case $o in
    n) rounds=$OPTARG ;;
    c) cores=$OPTARG ;;
    f) filter=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Each program's name in the results: its file name, or with two of one file name (a build
# before and after a change) its place on the command line and its file name.
names=()
for p in "$@"; do names+=("$(basename "${p#xvfb:}")"); done
if [ "$(printf '%s\n' "${names[@]}" | sort | uniq -d)" != "" ]; then
    for i in "${!names[@]}"; do names[i]="$((i + 1))-${names[i]//./_}"; done
fi
for ((r = 1; r <= rounds; r++)); do
    i=0
    for p in "$@"; do
        run=()
        case $p in xvfb:*) p=${p#xvfb:}; run=(xvfb-run -a) ;; esac
        # The results go to a file of their own: a program's own lines on stdout stay apart.
        "${run[@]}" taskset -c "$cores" "$p" --benchmark_filter="$filter" \
            --benchmark_out="$tmp/${names[i]}.$r.json" --benchmark_out_format=json > /dev/null 2>&1 || true
        i=$((i + 1))
    done
done
echo "load (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds on cores $cores"
python3 - "$tmp" << 'PY'
import glob, json, statistics, sys
rows = {}
# A row that two programs both have (a build before and after a change) is named with its program.
names = {}
for f in sorted(glob.glob(sys.argv[1] + "/*.json")):
    try:
        for b in json.load(open(f)).get("benchmarks", []):
            names.setdefault(b["name"], set()).add(f.rsplit("/", 1)[1].rsplit(".", 2)[0])
    except ValueError:
        pass
for f in sorted(glob.glob(sys.argv[1] + "/*.json")):
    prog = f.rsplit("/", 1)[1].rsplit(".", 2)[0]
    try:
        data = json.load(open(f))
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" or "error_occurred" in b:
            continue
        name = b["name"] if len(names[b["name"]]) == 1 else prog + ":" + b["name"]
        r = rows.setdefault(name, {"real": [], "cpu": [], "unit": b["time_unit"], "counters": {}})
        r["real"].append(b["real_time"])
        r["cpu"].append(b["cpu_time"])
        skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index", "label"}
        for k, v in b.items():
            if k not in skip and isinstance(v, (int, float)):
                r["counters"].setdefault(k, []).append(v)
for name, r in rows.items():
    c = " ".join(f"{k}={min(v):.4g}/{statistics.median(v):.4g}" for k, v in r["counters"].items())
    print(f"{name:58s} real min {min(r['real']):10.4g} med {statistics.median(r['real']):10.4g}"
          f"  cpu min {min(r['cpu']):10.4g} med {statistics.median(r['cpu']):10.4g} {r['unit']}  {c}")
PY
