#!/bin/sh
# generate.sh OUT TOOLS: sets the shipped documents (docs.py) into OUT: "daten/", "daten-pro/"
# and the error-analysis sheet's picture "graphic/fehleranalysebogen.pcx".
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B "$here/docs.py" "$1" "$2"
