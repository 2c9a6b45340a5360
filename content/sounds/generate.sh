#!/bin/sh
# generate.sh OUT TOOLS: synthesises the game's sound sets and the animals' calls into OUT.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B "$here/soundgen.py" "$1"
