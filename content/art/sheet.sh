#!/bin/sh
# sheet.sh OUT [COMMITTED]: draws the contact sheet of the shipped content (art.py --sheet) into
# OUT; with COMMITTED, compares the two byte for byte (the sheet is drawn as deterministically
# as the content it shows).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C TZ=UTC PYTHONHASHSEED=0
/usr/bin/python3 -B "$here/art.py" --sheet "$1"
if [ $# -gt 1 ]; then
  cmp "$1" "$2"
fi
