#!/usr/bin/env bash
# Starts the launcher from the program folder; until it exists, the first program there.
set -u
dist=$1
for p in quorbel-d quorbel-d1; do
  if [ -x "$dist/$p" ]; then cd "$dist" && exec "./$p" "${@:2}"; fi
done
echo "run: no game program is built yet; the library and its tests are ready (make test)."
