#!/usr/bin/env bash
# Starts the launcher from the program folder; until it exists, the first program there.
# The programs show windows: without a display (DISPLAY, WAYLAND_DISPLAY) they would run
# unseen, so it says that a display is needed and ends with 1.
set -u
dist=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY and WAYLAND_DISPLAY are not set): the programs need one." >&2
  echo "run: start make run in a terminal of the desktop; the programs are built in $dist." >&2
  exit 1
fi
for p in quorbel-d quorbel-d1; do
  if [ -x "$dist/$p" ]; then cd "$dist" && exec "./$p" "${@:2}"; fi
done
echo "run: no game program is built yet; the library and its tests are ready (make test)."
