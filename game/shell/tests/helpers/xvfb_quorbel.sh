#!/usr/bin/env bash
# quorbel-d1 on a real X server (Xvfb, 1280 x 1024): window mode 1 opens a 1024 x 768
# window "Quorbel-D1" centred at x 128 that shows the menu; F10 ends
# it with code 0; a second start ends the first (the stop file) and runs; the window's
# close ends it behind the curtain; a stop file written from outside ends it.
#   xvfb_quorbel.sh <quorbel-d1> <shell_winmode> <x11_close>   (starts its own X server)
set -u
prog=$1 winmode=$2 closer=$3
# Only the desktop's leaks are not the program's here.
LSAN_SUPP=$(dirname "$0")/../../../../vexa/core/tests/helpers/lsan_desktop.supp
. "$(dirname "$0")/xvfb_game.sh"
n=0

# Starts the program and waits until its main loop runs (the log's "Hauptschleife" for the
# count-th time); sets $pid and $wid (its window, looked for once it is settled).
start() {
  n=$((n + 1))
  START_OUT=$tmp/out$n.txt START_COUNT=$1 start_program "Hauptschleife" "$prog"
}
# 1. The window of mode 1 and the menu.
start 1
size=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9x]*\).*/\1/p')
[ "$size" = "1024x768" ] || { echo "size $size"; fail=1; }
[ "$wx" -ge 128 ] && [ "$wx" -le 140 ] || { echo "x $wx, not 128 (and its frame)"; fail=1; }
# "Laden..." stands only until the menu is built (its pixels are checked headless); the
# menu's empty list then shows the menu background in its first and last rows.
row=""
for _ in $(seq 1 100); do
  row=$(colour 700 330)
  last=$(colour 700 575)
  [ -n "$row" ] && [ "$row" != "#000000" ] && [ "$row" = "$last" ] && break
  sleep 0.2
done
[ -n "$row" ] && [ "$row" != "#000000" ] && [ "$row" = "$last" ] || { echo "no menu: $row $last"; fail=1; }

# 2. A second start ends the first.
first=$pid
start 2
ended_with_0 "the first program after a second start" "$first"
[ ! -e "$data/stop" ] || { echo "the stop file stayed"; fail=1; }

# 3. F10 ends the second.
end_with_f10

# 4. The window's close, behind the curtain.
: > "$log"
start 1
"$closer" "$wid"
ended_with_0 "the window's close" "$pid"
grep -q "Fenster geschlossen" "$log" || { echo "no curtain on close"; fail=1; }

# 5. A stop file from outside.
: > "$log"
start 1
echo -n "." > "$data/stop"
ended_with_0 "the stop file" "$pid"
grep -q "Stopdatei gefunden" "$log" || { echo "stop file not logged"; fail=1; }
[ ! -e "$data/stop" ] && [ ! -e "$data/running" ] || { echo "stop or running left"; fail=1; }

[ $fail -eq 0 ] || { tail -40 "$log"; cat "$tmp"/out*.txt; }
exit $fail
