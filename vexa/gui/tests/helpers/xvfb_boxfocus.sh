#!/usr/bin/env bash
# Keys after a box and a menu on a real X server without a window manager, typed as fast
# as a person types: 'f' opens the question box, Return answers it, and the next 'f',
# typed right behind, reaches the demo's window again, which nobody but the library gives
# the keyboard back. The same after the pop-up menu (a right click opens it, Escape
# closes it). The pointer stays off the window, so no key reaches it by lying under the
# pointer.
#   xvfb_boxfocus.sh <dialogdemo>        (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Dialoge" 60
fail=0
count() { grep -c "^$1" "$out"; }
away() { xdotool mousemove 790 590; }
away
xdotool key f Return f Return
wait_count "^answer 1$" 2 || { echo "two questions were not both answered: $(count "answer 1$")"; fail=1; }
# The pop-up menu: opened by a right click on the window, closed by Escape; the keys
# behind it are the window's again.
xdotool mousemove --window "$wid" 250 170 click 3
away
xdotool key Escape f Return Escape
end_demo
grep -q "^menu 50 40$" "$out" || { echo "the menu did not open"; fail=1; }
grep -q "^chosen 0 " "$out" || { echo "the menu did not take Escape"; fail=1; }
[ "$(count "answer 1$")" -eq 3 ] || { echo "answers: $(count "answer 1$"), not 3"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc (Escape did not reach the window)"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
