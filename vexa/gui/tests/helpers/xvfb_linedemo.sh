#!/usr/bin/env bash
# Types "Größe" with a German keyboard map into the focused line input of the demo on a
# real X server (Xvfb), as soon as its window shows, and checks that the field holds its
# Windows-1252 bytes, every letter in order; then copies it (Ctrl+A, Ctrl+C) and pastes it
# behind itself (End, Ctrl+V): the program's own clipboard through the X server; then
# two Shift+Left, each with a Shift press of its own, and Delete take the last two letters.
#   xvfb_linedemo.sh <linedemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
# -noreset: the server keeps the keyboard map set below when setxkbmap, its only client
# then, disconnects (a reset would bring the default map back before the demo starts).
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24 -noreset" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
german_keymap || exit 1
start_demo "$demo" "Zeilendemo" 60
xdotool key G r odiaeresis ssharp e ctrl+a ctrl+c End ctrl+v
# Then "abcdef" over it, Shift+Left twice with Shift let go between (each a Shift press
# of its own), Delete: the second extends the selection of the first, "ef" goes.
xdotool key ctrl+a type abcdef
xdotool key shift+Left shift+Left Delete Escape
end_demo
fail=0
grep -qx "text 47 72 F6 DF 65" "$out" || { echo "missing: text 47 72 F6 DF 65"; fail=1; }
grep -qx "text 47 72 F6 DF 65 47 72 F6 DF 65" "$out" || { echo "no paste behind the text"; fail=1; }
last=$(grep "^text" "$out" | tail -1)
[ "$last" = "text 61 62 63 64" ] || { echo "after two Shift+Left and Delete the field holds: $last"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
