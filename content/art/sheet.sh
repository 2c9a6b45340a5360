#!/bin/sh
# sheet.sh OUT [COMMITTED]: draws the contact sheet of the shipped content (art.py --sheet) into
# OUT; with COMMITTED, checks that the two pictures hold the same pixels (the sheet is drawn as
# deterministically as the content it shows; the PNG packing is left out of the comparison).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C TZ=UTC PYTHONHASHSEED=0
/usr/bin/python3 -B "$here/art.py" --sheet "$1"
if [ $# -gt 1 ]; then
  /usr/bin/python3 -B - "$1" "$2" << 'PY'
import sys
from PIL import Image
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
if a.size != b.size or a.tobytes() != b.tobytes():
    sys.exit("the contact sheet drawn now differs from %s (%s against %s)" % (sys.argv[2], a.size, b.size))
PY
fi
