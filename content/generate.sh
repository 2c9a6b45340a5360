#!/bin/sh
# generate.sh OUT TOOLS: runs every generator (content/*/generate.sh, in name order) into the
# program-folder root OUT, with the built generator tools in TOOLS. Deterministic: no locale,
# a fixed time zone; the generators seed their own random numbers.
set -eu
out=$1
tools=$2
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C TZ=UTC PYTHONHASHSEED=0 SOURCE_DATE_EPOCH=1767225600
mkdir -p "$out"
for g in "$here"/*/generate.sh; do
  [ -f "$g" ] || continue
  echo "content: $(basename "$(dirname "$g")")"
  sh "$g" "$out" "$tools"
done
