#!/usr/bin/env bash
# Keys after a box and a menu on a real X server without a window manager: the question
# box ('f') takes the keyboard and Return answers it; then the next 'f' reaches the demo's
# window again, which nobody but the library gives the keyboard back. The same after the
# pop-up menu (a right click opens it, Escape closes it). The pointer stays off the
# window, so no key reaches it by lying under the pointer.
#   xvfb_boxfocus.sh <dialogdemo>        (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Dialoge" 40
fail=0
count() { grep -c "^$1" "$out"; }
# Waits until the demo has printed the line n times.
wait_count() {
  for _ in $(seq 1 100); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
away() { xdotool mousemove 790 590; }
# Waits (up to 10 s) until the keyboard left the demo's window: a box or the menu has it,
# and a key sent now is the box's, not the window's.
focus_left() {
  local f
  for _ in $(seq 1 100); do
    f=$(xdotool getwindowfocus 2>/dev/null)
    [ -n "$f" ] && [ "$f" != "$wid" ] && return 0
    sleep 0.1
  done
  return 1
}
away
# A key may be sent before the window takes input: sent again until it shows.
ask() {
  for _ in 1 2 3; do
    xdotool key f
    wait_count "question$" "$1" && break
  done
  wait_count "question$" "$1" || { echo "question $1 did not open"; fail=1; return; }
  focus_left
  for _ in 1 2 3; do
    xdotool key Return
    wait_count "answer 1$" "$1" && return
  done
  echo "answer $1 missing"
  fail=1
}
ask 1
ask 2
# The pop-up menu: opened by a right click on the window, closed by Escape.
for _ in 1 2; do
  xdotool mousemove --window "$wid" 250 170 click 3
  wait_for "^menu 50 40$" && break
done
away
focus_left
xdotool key Escape
wait_for "^chosen 0 " || { echo "the menu did not take Escape"; fail=1; }
ask 3
xdotool key Escape
end_demo
[ $rc -eq 0 ] || { echo "exit code $rc (Escape did not reach the window)"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
