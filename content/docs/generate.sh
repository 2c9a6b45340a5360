#!/bin/sh
# generate.sh OUT TOOLS: sets the shipped documents (docs.py) into OUT: "daten/", "daten-pro/"
# and the error-analysis sheet's picture "graphic/fehleranalysebogen.pcx"; and puts the info
# pages of D2 and D3 (written by hand) into "info/".
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1/info"
for f in kurzinfo-d2.html kurzinfo-d3.html; do
  cp "$here/info/$f" "$1/info/$f"
done
exec /usr/bin/python3 -B "$here/docs.py" "$1" "$2"
