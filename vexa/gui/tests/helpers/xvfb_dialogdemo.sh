#!/usr/bin/env bash
# Runs the dialog demo on a real X server (Xvfb) as a person works it, every key typed
# right behind the one before: a right click opens the pop-up menu, the pointer lights its
# second item (a screenshot shows the lit band), a click chooses it; then the question box
# ('f') answered by Tab to "No" and Return, by Return, and by Escape; the input box ('n')
# with a name typed as it opens, then left with Escape; the file dialog ('o') answered by a
# click on the first file and OK, by a name typed as it opens and Return, and by Escape.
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
start_demo "$demo" "Dialoge" 60
fail=0
# The menu opens at (50, 40) of the window on the right press; the pointer then lights the
# second item (the items are 21 pixels high from y 2: 23..43 of the menu).
xdotool mousemove --window "$wid" 250 170 click 3
wait_for "^menu 50 40$" || { echo "no menu"; fail=1; }
xdotool mousemove --window "$wid" 80 73
light=$(sed -n 's/^light //p' "$out")
echo "lit 110 68 $light" >> "$out"
check_pixels lit
xdotool click 1
wait_for "^chosen 2 Kopieren$" || { echo "no choice from the menu"; fail=1; }
# The boxes, each key right behind the one before.
xdotool key f Tab Return f Return f Escape
xdotool type nBernd
xdotool key Return n Escape
wait_count "^name " 2 || { echo "the boxes did not all answer"; fail=1; }
answers=$(grep -E "^(answer|name) " "$out" | tr '\n' '|')
[ "$answers" = "answer 0|answer 1|answer 0|name 1 Bernd|name 0 |" ] || { echo "answers: $answers"; fail=1; }
# The file dialog: the first file is at (300, 102) of the dialog, OK at (100, 328); the
# clicks wait for the dialog to show, as a hand does.
xdotool key o
fwid=$(find_window "Datei laden")
if [ -n "$fwid" ]; then
  xdotool mousemove --window "$fwid" 300 102 click 1 mousemove --window "$fwid" 100 328 click 1
else
  echo "no file dialog"
  fail=1
fi
wait_for "^file 1 $files/a.txt$" || { echo "the click did not choose a.txt"; fail=1; }
xdotool key o
xdotool type b.txt
xdotool key Return o Escape Escape
end_demo
rm -rf "$files"
files_said=$(grep "^file [01] " "$out" | tr '\n' '|')
[ "$files_said" = "file 1 $files/a.txt|file 1 $files/b.txt|file 0 |" ] || { echo "file dialog: $files_said"; fail=1; }
grep -q "^window sdl$" "$out" || { echo "missing: window sdl"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
