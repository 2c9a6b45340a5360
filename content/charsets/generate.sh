#!/bin/sh
# generate.sh OUT TOOLS: the shipped character sets charset001-003 into the program folder
# OUT, made by TOOLS/charsetgen (typeforge's rendering, Liberation Sans Bold).
set -eu
VEXA_BACKEND=headless "$2/charsetgen" "$1" >/dev/null
