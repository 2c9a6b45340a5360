#!/bin/sh
# Starts the game copied onto this stick: the program in "quorbel_dateien" runs as a
# portable copy (its data lies beside it).
cd "$(dirname "$0")/quorbel_dateien" || exit 1
exec ./quorbel "$@"
