#!/usr/bin/env python3
"""Runs a benchmark program several times, each in a new process, and shows for every
benchmark the least, middle and greatest of the processes' times and their spread.

A benchmark whose time depends on where its memory lies (text drawing, say) differs
from process to process more than between repetitions in one process.

    scripts/bench_spread.py [-n PROCESSES] PROGRAM [benchmark options...]

Each process gets the options given, for example --benchmark_repetitions=5
--benchmark_report_aggregates_only=true; of repetitions its median counts.
"""
import json
import statistics
import subprocess
import sys


def one_run(cmd):
    out = subprocess.run(cmd + ["--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    times, units = {}, {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            continue
        kind = b.get("aggregate_name")
        if kind not in (None, "median"):
            continue
        name = b.get("run_name", b["name"])
        # A median wins over single repetitions of the same benchmark.
        if kind == "median" or name not in times:
            times[name] = b["real_time"]
            units[name] = b.get("time_unit", "ns")
    return times, units


def main(argv):
    processes = 5
    if len(argv) > 2 and argv[1] == "-n":
        processes = int(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    runs, units = [], {}
    for _ in range(processes):
        t, u = one_run(argv[1:])
        runs.append(t)
        units.update(u)
    print(f"{'benchmark':55s} {'least':>10s} {'middle':>10s} {'greatest':>10s} {'spread':>7s}  ({processes} processes)")
    for name in runs[0]:
        v = [r[name] for r in runs if name in r]
        lo, mid, hi = min(v), statistics.median(v), max(v)
        print(f"{name:55s} {lo:10.1f} {mid:10.1f} {hi:10.1f} {100 * (hi / lo - 1):6.1f}%  {units[name]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
