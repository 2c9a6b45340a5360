#!/bin/sh
# generate.sh OUT TOOLS: draws the pictures of the shipped content (art.py) into OUT.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B "$here/art.py" "$1" "$2"
