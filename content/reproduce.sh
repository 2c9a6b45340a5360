#!/bin/sh
# reproduce.sh SHIPPED TOOLS WORK: runs the generators into an empty WORK folder and compares
# it with the committed content: the two trees must be equal, file for file and byte for byte.
set -eu
shipped=$1
tools=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
sh "$here/generate.sh" "$work" "$tools" >/dev/null
diff -r -q -x .keep "$work" "$shipped"
