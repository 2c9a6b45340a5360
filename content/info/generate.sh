#!/bin/sh
# generate.sh OUT TOOLS: puts the info pages (written by hand) into OUT/info: the start page
# and every edition's short info.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1/info"
for f in index.html kurzinfo-d1.html kurzinfo-d2.html kurzinfo-d3.html; do
  cp "$here/$f" "$1/info/$f"
done
