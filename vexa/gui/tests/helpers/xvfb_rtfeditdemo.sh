#!/usr/bin/env bash
# Runs the rich-text editor demo on a real X server (Xvfb): clicks into the editor as soon
# as the window shows and types right behind the click, as a person does: "a", Ctrl+A and
# BackSpace, then "a", Return, "b" and "ä"; checks that the editor holds the bytes
# 61 0a 62 e4 and that a screenshot shows its first line drawn.
#   xvfb_rtfeditdemo.sh <rtfeditdemo>      (starts its own X server through xvfb-run)
set -u
demo=$1
# -noreset: the server keeps the keyboard map set below when setxkbmap, its only client
# then, disconnects (a reset would bring the default map back before the demo starts).
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24 -noreset" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
german_keymap || exit 1
start_demo "$demo" "Texteditor" 60
xdotool mousemove --window "$wid" 60 40 click 1
xdotool type a
xdotool key ctrl+a BackSpace a Return b
xdotool type "ä"
fail=0
wait_for "^text 610a62e4$" || { echo "the typed text did not arrive: $(grep '^text' "$out" | tail -1)"; fail=1; }

# The screen: the first line holds dark pixels of the "a" (each channel below 0x40).
window_position
read -r _ x y w h <<< "$(grep '^line ' "$out" | tail -1)"
dark=0
until=$((SECONDS + 30))
while [ $SECONDS -lt $until ]; do
  dark=$(import -window root -crop "${w}x${h}+$((x + wx))+$((y + wy))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | grep -ci '^[0-3][0-9a-f][0-3][0-9a-f][0-3][0-9a-f]$')
  [ "$dark" -gt 0 ] && break
  sleep 0.1
done
[ "$dark" -gt 0 ] || { echo "the first line shows no text"; fail=1; }
xdotool key Escape
end_demo
grep -q "^key 27$" "$out" || { echo "missing: key 27"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
