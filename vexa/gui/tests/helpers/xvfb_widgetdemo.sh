#!/usr/bin/env bash
# Runs the widget demo on a real X server (Xvfb), keys typed right behind the click or key
# before, as a person does: the "Frage" button's question answered by Tab to "Nein" and
# Return; the combo box's list opened by a click and closed by Escape with nothing chosen
# (the demo goes on: the Escape was the list's), then Down on the closed box chooses the
# next entry, and Return, Up, Return choose one in the open list; a click and a tap
# beside the open list close it and choose nothing.
#   xvfb_widgetdemo.sh <widgetdemo>        (starts its own X server)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Elemente" 60
fail=0
# "Frage" at (20..140, 90..118) of the window; the combo box at (180..320, 158..) shows
# "Grün" of "Rot|Grün|Blau".
xdotool mousemove --window "$wid" 80 104 click 1
xdotool key Tab Return
wait_for "^answer " || { echo "the question did not answer"; fail=1; }
xdotool mousemove --window "$wid" 250 166 click 1
xdotool key Escape Down Return Up Return
wait_count "^combo " 2 || { echo "the combo box did not choose twice"; fail=1; }
# The list opened again and a hand's click beside it, at the height of its first entry
# ("Rot"), and a tap there: each closes the list and chooses nothing; Down then chooses
# the entry after "Grün".
for how in hand tap; do
  xdotool mousemove --window "$wid" 250 166 click 1
  if [ $how = hand ]; then
    xdotool mousemove --window "$wid" 420 186 mousedown 1
    sleep 0.2
    xdotool mouseup 1
  else
    xdotool mousemove --window "$wid" 420 186 click 1
  fi
done
xdotool key Down
wait_count "^combo " 3 || { echo "Down after the clicks beside the list chose nothing"; fail=1; }
xdotool key Escape
end_demo
# The demo prints its Windows-1252 text as it is: "Grün" with the byte FC.
said=$(LC_ALL=C grep -aE "^(answer|combo) " "$out" | tr '\n' '|')
[ "$said" = $'answer 0|combo Blau|combo Gr\xfcn|combo Blau|' ] || { echo "said: $said"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || iconv -f CP1252 -t UTF-8 "$out"
exit $fail
