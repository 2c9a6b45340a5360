#!/usr/bin/env bash
# Runs the view demo on a real X server (Xvfb): drags the slider with xdotool as soon as
# the window shows, clicks the page's down arrow, turns the wheel, one right behind the
# other, and checks that each reached the program and that a screenshot shows the moved
# slider knob, the progress blocks and the moved scroll thumb.
#   xvfb_viewdemo.sh <viewdemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Ansicht" 60
# The slider's knob starts at the left end of its track (x 12..42 of the tool bar); a
# drag of 73 pixels takes it to the middle, moved as a hand moves, with no rest.
xdotool mousemove --window "$wid" 25 20 mousedown 1
for x in 35 50 65 80 98; do xdotool mousemove --window "$wid" "$x" 20; done
xdotool mouseup 1
# The page's down arrow (the page lies below the 40-pixel tool bar), then the wheel.
xdotool mousemove --window "$wid" 312 232 click 1
xdotool mousemove --window "$wid" 150 140 click 5
wait_for "^scroll 120$"

# The screen: each place the demo named shows its colour.
fail=0
check_pixels grip block thumb
xdotool key Escape
end_demo
for want in "^window sdl$" "^slider 50$" "^click 312 1" "^scroll 60$" "^wheel 1$" "^scroll 120$" "^key 27$"; do
  grep -q "$want" "$out" || { echo "missing: $want"; fail=1; }
done
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
