#!/usr/bin/env bash
# The X server tests again on a busy machine: two busy loops per processor run beside them
# while half as many tests as processors run at once, each repeated (default three times)
# until one fails. A program that loses a key or a tap typed right after an action fails here.
#   scripts/loaded_xtests.sh [build folder] [repeats]
set -u
build=${1:-build} repeats=${2:-3}
n=$(nproc)
busy=()
for ((i = 0; i < 2 * n; i++)); do
  (while :; do :; done) &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2> /dev/null' EXIT
echo "loaded X server tests: $((2 * n)) busy loops, $(((n + 1) / 2)) tests at once, each up to $repeats times"
cd "$build" && ctest --output-on-failure -L external -R "OnAnXServer|FromTheXClipboard" -j $(((n + 1) / 2)) --repeat "until-fail:$repeats"
