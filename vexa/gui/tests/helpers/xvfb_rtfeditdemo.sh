#!/usr/bin/env bash
# Runs the rich-text editor demo on a real X server (Xvfb): clicks into the editor, types
# "a", Return, "b" and "ä" with xdotool, and checks that the editor holds the bytes
# 61 0a 62 e4 and that a screenshot shows its first line drawn.
#   xvfb_rtfeditdemo.sh <rtfeditdemo>      (starts its own X server through xvfb-run)
set -u
source "$(dirname "$0")/xvfb_demo.sh"
xvfb_demo_start "$1" "Texteditor"
# A click into the editor gives it the keys (sent again once when a window that had just
# been mapped did not take it).
type_a() {
  xdotool mousemove --window "$wid" 60 40 click 1
  sleep 0.3
  xdotool type --window "$wid" --delay 80 "a"
}
type_a
wait_for "^text 61$" 5 || { type_a; wait_for "^text 61$"; }
xdotool key --window "$wid" --delay 80 Return
xdotool type --window "$wid" --delay 80 "b"
xdotool type --window "$wid" --delay 80 "ä"
wait_for "^text 610a62e4$" || { echo "the typed text did not arrive"; fail=1; }

# The screen: the first line holds dark pixels of the "a" (each channel below 0x40).
read -r _ x y w h <<< "$(grep '^line ' "$out" | tail -1)"
dark=0
for _ in $(seq 1 $((patience * 10))); do
  dark=$(import -window root -crop "${w}x${h}+$((x + wx))+$((y + wy))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | grep -ci '^[0-3][0-9a-f][0-3][0-9a-f][0-3][0-9a-f]$')
  [ "$dark" -gt 0 ] && break
  sleep 0.1
done
[ "$dark" -gt 0 ] || { echo "the first line shows no text"; fail=1; }
xvfb_demo_end "^key 27$"
