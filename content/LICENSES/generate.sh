#!/bin/sh
# generate.sh OUT TOOLS: puts the licence texts and their README into OUT/licenses, and
# LICENSE-Liberation.txt, which the fonts inside the programs name: the copyright notice and
# the SIL Open Font License of the Liberation fonts, taken from the "Files: *" paragraph of
# Debian's copyright file (its leading blanks and "." lines undone; the dashes that the
# file lost, "?", written "--" as in the licence's own text).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1/licenses"
for f in README GPL-3.0.txt OFL-1.1.txt copyright-fonts-liberation2.txt copyright-fonts-noto-color-emoji.txt; do
  cp "$here/$f" "$1/licenses/$f"
done
awk '/^Files: \*$/ { inside = 1; next }
     inside && /^$/ { exit }
     inside && /^Copyright:$/ { next }
     inside && /^License:/ { print ""; next }
     inside && /^ \.$/ { print ""; next }
     inside { sub(/^ /, ""); gsub(/ \? /, " -- "); sub(/ \?$/, " --"); print }' \
  "$here/copyright-fonts-liberation2.txt" > "$1/licenses/LICENSE-Liberation.txt"
