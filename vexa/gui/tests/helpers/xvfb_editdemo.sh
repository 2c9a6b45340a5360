#!/usr/bin/env bash
# Runs the editor demo on a real X server (Xvfb) and types into it with xdotool as a
# person does, at once as the window shows and key after key: words, an umlaut and a sharp
# s (through SDL's text input, into Windows-1252), Return with the editor's autoindent, Tab
# and BackSpace; the editor's text must hold every key's work in order.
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
start_demo "$demo" "Editor" 60
fail=0
xdotool key a BackSpace space space
xdotool type "Größe"
xdotool key Return x Tab y z BackSpace
# The editor's lines, each ended by '|'.
wait_for '^text   Gr\\xf6\\xdfe|  x     y|$' || { echo "the text is: $(grep '^text' "$out" | tail -1)"; fail=1; }
kill $pid 2>/dev/null
wait $pid 2>/dev/null
[ $fail -eq 0 ] || cat "$out"
exit $fail
