#!/bin/sh
# generate.sh OUT TOOLS: puts the licence texts and their README into OUT/licenses.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1/licenses"
for f in README GPL-3.0.txt OFL-1.1.txt copyright-fonts-liberation2.txt copyright-fonts-noto-color-emoji.txt; do
  cp "$here/$f" "$1/licenses/$f"
done
