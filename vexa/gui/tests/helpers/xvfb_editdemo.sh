#!/usr/bin/env bash
# Runs the editor demo on a real X server (Xvfb) and types into it with xdotool: words, an
# umlaut and a sharp s (through SDL's text input, into Windows-1252), Return with the
# editor's autoindent, Tab and BackSpace; each must arrive in the editor's text.
#   xvfb_editdemo.sh <editdemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$demo"
fi
# The German keyboard map, so that umlauts and ß are keys of the map (without it xdotool
# maps a spare key code for each, which a busy client may see too late).
setxkbmap de 2>/dev/null || true
. "$(dirname "$0")/xvfb_demo.sh" "$demo" "Editor" 40
# The first key may reach a window that does not take input yet: type until it arrives.
for _ in $(seq 1 20); do
  xdotool type --window "$wid" --delay 30 "a"
  wait_for "^text a|" && break
done
xdotool key --window "$wid" BackSpace
wait_for "^text |$"
xdotool key --window "$wid" space space
xdotool type --window "$wid" --delay 30 "Größe"
xdotool key --window "$wid" Return
xdotool type --window "$wid" --delay 30 "x"
xdotool key --window "$wid" Tab
xdotool type --window "$wid" --delay 30 "yz"
xdotool key --window "$wid" BackSpace
fail=0
want='^text   Gr\\xf6\\xdfe|  x     y|$'
wait_for "$want" || { echo "missing: $want"; fail=1; }
kill $pid 2>/dev/null
wait $pid 2>/dev/null
[ $fail -eq 0 ] || cat "$out"
exit $fail
