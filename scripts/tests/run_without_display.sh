#!/usr/bin/env bash
# make run's last step (scripts/run.sh) in a terminal without a display: it says that a
# display is needed and ends with 1, instead of starting the launcher unseen for ever.
#   run_without_display.sh <source dir> <dist folder>
set -u
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u VEXA_BACKEND timeout 60 bash "$1/scripts/run.sh" "$2" 2>&1)
rc=$?
[ $rc -eq 1 ] || { echo "exit code $rc, said: $out"; exit 1; }
grep -q "^run: no display" <<< "$out" || { echo "said: $out"; exit 1; }
