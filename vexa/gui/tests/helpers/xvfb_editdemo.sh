#!/usr/bin/env bash
# Runs the editor demo on a real X server (Xvfb) and types into it with xdotool: words, an
# umlaut and a sharp s (through SDL's text input, into Windows-1252), Return with the
# editor's autoindent, Tab and BackSpace; each must arrive in the editor's text. Each step
# waits until the editor shows it before the next is typed.
#   xvfb_editdemo.sh <editdemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
# -noreset: the server keeps the keyboard map set below when setxkbmap, its only client
# then, disconnects (a reset would bring the default map back before the demo starts).
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24 -noreset" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
german_keymap || exit 1
start_demo "$demo" "Editor" 40
fail=0
# A step's keys, then the text it must leave (the editor's lines, each ended by '|'; blanks
# at a line's end and empty last lines are no text, so the keys that only add those are
# seen in the step after them).
step() {
  local want=$1
  shift
  "$@"
  wait_for "^text $want$" || { echo "missing after '$*': text $want"; fail=1; }
}
# The first key may reach a window that does not take input yet: type until it arrives.
for _ in $(seq 1 20); do
  xdotool type --window "$wid" --delay 30 "a"
  wait_for "^text a|" && break
done
step '|' xdotool key --window "$wid" BackSpace
xdotool key --window "$wid" space space
step '  Gr\\xf6\\xdfe|' xdotool type --window "$wid" --delay 30 "Größe"
xdotool key --window "$wid" Return
step '  Gr\\xf6\\xdfe|  x|' xdotool type --window "$wid" --delay 30 "x"
xdotool key --window "$wid" Tab
step '  Gr\\xf6\\xdfe|  x     yz|' xdotool type --window "$wid" --delay 30 "yz"
step '  Gr\\xf6\\xdfe|  x     y|' xdotool key --window "$wid" BackSpace
kill $pid 2>/dev/null
wait $pid 2>/dev/null
[ $fail -eq 0 ] || cat "$out"
exit $fail
