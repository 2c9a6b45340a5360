#!/usr/bin/env bash
# Runs the dialog demo on a real X server (Xvfb): a right click opens the pop-up menu, the
# pointer lights its second item (a screenshot shows the lit band), a click chooses it;
# then the key 'f' asks a question that Return answers with yes; then the key 'o' opens the
# file dialog twice: a click on the first file and OK choose it, a typed name and Return
# the other.
#   xvfb_dialogdemo.sh <dialogdemo>        (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
files=$(mktemp -d)
touch "$files/a.txt" "$files/b.txt"
export VEXA_DEMO_DIR=$files
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Dialoge" 30
# The right press opens the menu at (50, 40) of the window; its release, away from the
# menu, leaves it open. A window that had just been mapped may not take input yet: the
# press is sent again once.
for _ in 1 2; do
  xdotool mousemove --window "$wid" 250 170 mousedown 3
  wait_for "^menu 50 40$" && break
  xdotool mouseup 3
done
xdotool mouseup 3
# The items are 21 pixels high from y 2: the second spans 23..43 of the menu.
xdotool mousemove --window "$wid" 80 72
sleep 0.2
xdotool mousemove --window "$wid" 80 73
light=$(sed -n 's/^light //p' "$out")
fail=0
got=""
for _ in $(seq 1 50); do
  got=$(pixel_at 110 68)
  [ "$got" = "$light" ] && break
  sleep 0.1
done
[ "$got" = "$light" ] || { echo "lit item at 110,68: $got, not $light"; fail=1; }
xdotool click 1
wait_for "^chosen 2 Kopieren$"
# The menu's window had the keyboard; the key goes to the demo's window again. Return
# answers the question whichever of the two windows has the keyboard.
focus
for _ in 1 2; do
  xdotool key f
  wait_for "^question$" && break
done
for _ in 1 2 3; do
  xdotool key Return
  wait_for "^answer " && break
done
# The file dialog opens on 'o' (the n-th time: n lines "file dialog") and takes the keyboard.
file_dialog() {
  focus
  for _ in 1 2; do
    xdotool key o
    for _ in $(seq 1 100); do
      [ "$(grep -c "^file dialog$" "$out")" -ge "$1" ] && break
      sleep 0.1
    done
    [ "$(grep -c "^file dialog$" "$out")" -ge "$1" ] && break
  done
  fwid=$(find_window "Datei laden")
  [ -n "$fwid" ] || return 1
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$fwid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$fwid" ] && break
    sleep 0.1
  done
}
# The first file is at (300, 102) of the dialog, OK at (100, 328).
if file_dialog 1; then
  xdotool mousemove --window "$fwid" 300 102 click 1
  sleep 0.3
  xdotool mousemove --window "$fwid" 100 328 click 1
  wait_for "^file 1 $files/a.txt$"
fi
if file_dialog 2; then
  xdotool type b.txt
  xdotool key Return
  wait_for "^file 1 $files/b.txt$"
fi
rm -rf "$files"
focus
xdotool key Escape
# A demo still running 10 s after the Escape is stopped, and fails.
end_demo
for want in "^window sdl$" "^menu 50 40$" "^chosen 2 Kopieren$" "^answer 1$" "^file 1 $files/a.txt$" \
  "^file 1 $files/b.txt$"; do
  grep -q "$want" "$out" || { echo "missing: $want"; fail=1; }
done
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
