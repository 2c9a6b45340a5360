#!/usr/bin/env bash
# Types "Größe" with a German keyboard map into the focused line input of the demo on a
# real X server (Xvfb) and checks that the field holds its Windows-1252 bytes.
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
start_demo "$demo" "Zeilendemo" 20
# A window that had just been mapped may not take keys yet: a probe key is sent until one
# arrives; Ctrl+A then selects it all, and the word's first key replaces it.
for _ in 1 2 3; do
  xdotool key --window "$wid" x
  wait_for "^text 78$" && break
done
# The word again once when it did not arrive whole (a loaded machine may drop a key).
for _ in 1 2; do
  xdotool key --window "$wid" ctrl+a G r odiaeresis ssharp e
  wait_for "^text 47 72 F6 DF 65$" && break
done
xdotool key --window "$wid" Escape
wait $pid
rc=$?
fail=0
grep -qx "text 47 72 F6 DF 65" "$out" || { echo "missing: text 47 72 F6 DF 65"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
