#!/bin/sh
# generate.sh OUT TOOLS: puts the info pages (written by hand) into OUT/info: the start page
# and every edition's short info.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1/info"
cp "$here"/*.html "$1/info/"
