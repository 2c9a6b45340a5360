#!/bin/sh
# install_shipped.sh SHIPPED DIST: copies the committed content into the program folder,
# only files that are missing there or older than the committed ones.
set -eu
[ -d "$1" ] || exit 0
mkdir -p "$2"
cp -R -u -p "$1"/. "$2"/
