#!/usr/bin/env bash
# Runs the launcher on a real X server (Xvfb) as a user runs it: a copy of the program
# folder under a path with a blank, a comma, a dot and an umlaut, the data folder the
# default one of a home folder named with a blank, a dot and an umlaut, no XDG_*
# variable (xvfb_game.sh, AS_A_USER). The window is 900 x 600, centred, without caption;
# the pointer on area 2 shows the active picture there and the passive one in area 1; a
# press on area 1 let go over area 2 starts nothing; a hand's click on area 1 (the button held a moment) closes it and the window
# "Quorbel-D1" of the real game appears. There "n", a name and Return make a player,
# which the list shows; the pointer left on the start button, Return starts the game and
# a tap (press and release at once, no movement) begins the round; the first word shows;
# Escape returns to the menu and F10 ends the game. The start screen returns, where one
# tap on area 2 starts "Quorbel-D2"; the stop tool ends it and the launcher that waits for
# it, with code 0, and leaves no stop file. The log names no picture that failed to load.
# Screenshots go to the shots folder.
#   xvfb_launcher.sh <dist folder> <shell_winmode> <source dir> <shots folder>
set -u
dist=$(cd "$1" && pwd) winmode=$2 source=$3 shots=$4
XVFB_ARGS=-noreset AS_A_USER=1
. "$source/game/shell/tests/helpers/xvfb_game.sh"
. "$source/game/d1/tests/helpers/xvfb_d1word.sh"
trap 'kill $lpid 2>/dev/null; rm -rf "$tmp"' EXIT
cp -r "$dist" "$progdir"
mkdir -p "$shots"
out=$tmp/out.txt
failed() { echo "$*"; fail=1; }

# The pointer away from the window (Xvfb puts it in the screen's centre, in area 2; the
# server keeps it, -noreset). No window manager runs and none has made the decoration
# hints' atom: the launcher's window still gets its no-frame hint, so a window manager
# that starts later leaves it without a frame.
xdotool mousemove 0 0
[ -z "$(xlsatoms -name _MOTIF_WM_HINTS)" ] || failed "the hints' atom was there before the launcher"
"$progdir/quorbel-d" > "$out" 2>&1 &
lpid=$!

# The launcher's window: the visible one of its process; sets $lwid.
launcher_window() {
  for _ in $(seq 1 200); do
    lwid=$(xdotool search --onlyvisible --pid $lpid 2>/dev/null | head -1)
    [ -n "$lwid" ] && return 0
    kill -0 $lpid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
launcher_position() {
  read -r lx ly <<< "$(xdotool getwindowgeometry "$lwid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
}
# Differing pixels between the screen's rectangle W x H + X + Y of the launcher's window
# and the same rectangle of a picture file.
differing() {
  import -window root -crop "$1x$2+$(($3 + lx))+$(($4 + ly))" +repage "$tmp/crop.png"
  compare -metric AE "$tmp/crop.png" "$5[$1x$2+$3+$4]" null: 2>&1 | cut -d' ' -f1
}
# Waits (up to 10 s) until the rectangle of the window shows the picture.
shows() {
  local n
  for _ in $(seq 1 100); do
    n=$(differing "$@")
    [ "$n" = "0" ] && return 0
    sleep 0.1
  done
  echo "$5 at $1x$2+$3+$4: $n pixels differ"
  return 1
}
passive=$dist/graphic/D-Start-Screen-passiv.pcx
active=$dist/graphic/D-Start-Screen-aktiv.pcx

launcher_window || { cat "$out"; exit 1; }
geo=$(xdotool getwindowgeometry "$lwid")
echo "$geo" | grep -q "Geometry: 900x600" || failed "size: $geo"
echo "$geo" | grep -q "Position: 190,212" || failed "not centred: $geo"
xprop -id "$lwid" _MOTIF_WM_HINTS | grep -q "0x2, 0x0, 0x0" || failed "caption: $(xprop -id "$lwid" _MOTIF_WM_HINTS)"
# No caption, but a name for the task bar.
[ "$(xdotool getwindowname "$lwid")" = "Quorbel-D" ] || failed "title: '$(xdotool getwindowname "$lwid")'"
launcher_position
shows 900 600 0 0 "$passive" || failed "start screen"
import -window root -crop "900x600+$lx+$ly" "$shots/start.png"
[ $fail -eq 0 ] || { cat "$out"; exit 1; }

# Area 2 lit (its inside: the areas' edges belong to none), area 1 passive.
xdotool mousemove --window "$lwid" 400 330
shows 862 128 28 271 "$active" || failed "area 2 not lit"
shows 862 128 28 121 "$passive" || failed "area 1 not passive"
import -window root -crop "900x600+$lx+$ly" "$shots/lit.png"

# A hand's click on the launcher (xvfb_game.sh's click: the button held a moment) and a
# tap (pressed and let go at once).
hand_click() { wid=$lwid click "$@"; }
launcher_tap() { wid=$lwid tap "$@"; }
# The game's window titled $1 (up to 20 s): sets $pid, $wid and its place $wx $wy.
game_window() {
  local game
  game=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1$" | head -1)
  [ -n "$game" ] || return 1
  pid=$(xdotool getwindowpid "$game")
  WINDOW_TITLE=$1 find_window
}
# F10 to the game's window (given the keyboard first, as a click into it would): the
# game ends, its window goes, and the start screen is back. The key goes as a keyboard's
# (XTEST), so its release is the server's too: a key the server still counted as held
# would reach the start screen when it gets the keyboard back.
end_game() {
  focus_window
  xdotool key --delay 0 F10
  for _ in $(seq 1 200); do
    xdotool getwindowname "$wid" > /dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool getwindowname "$wid" > /dev/null 2>&1 && failed "the game's window stays after F10 ($1)"
  launcher_window || failed "the start screen did not return after $1"
}

# 0. A press on D1's picture, dragged onto D2's and let go there, starts nothing: the
# pointer moved on lights area 3 then (while an edition runs the start screen is closed).
xdotool mousemove --window "$lwid" 400 180 mousedown 1 mousemove --window "$lwid" 400 330 mouseup 1 \
  mousemove --window "$lwid" 400 480
shows 862 128 28 421 "$active" || failed "area 3 not lit after a press on D1 let go over D2"
xdotool search --onlyvisible --name "^Quorbel-D[12]$" > /dev/null && failed "an edition started on a drag"

# 1. A click on area 1: the window closes and D1's appears, in the default data folder.
hand_click 400 180
game_window Quorbel-D1 || { failed "no game window"; cat "$out"; exit 1; }
xdotool search --onlyvisible --pid $lpid > /dev/null && failed "the start screen stayed open"
logged "Hauptschleife"

# 2. A player made and listed, a tap on the start button, the first word shown.
# The shipped field is no plain colour: the word shows as a change of the word row from
# what it was at the start button.
start_new_player Anna "$bx" "$by"
word_row
wait_start_button "$bx" "$by"
empty=$(band | md5sum)
press_start_at "$bx" "$by" tap_still
logged "Neues Wort: "
seen=0
for _ in $(seq 1 300); do
  [ "$(band | md5sum)" != "$empty" ] && { seen=1; break; }
  sleep 0.05
done
import -window root -crop "1024x768+$wx+$wy" "$shots/game.png"
[ $seen -eq 1 ] || failed "no word in the word row"

# 3. Escape returns to D1's menu, F10 ends D1; the start screen returns, where the first
# tap starts the next edition.
press_until Escape "Spielende"
logged "Zur.ck zum Men"
end_game Quorbel-D1
launcher_tap 400 330
game_window Quorbel-D2 || failed "the first tap after the game's end started nothing"
logged "Hauptschleife" 2

# 4. The stop tool, while D2 runs, ends D2 and the launcher that waits for it (a
# generous limit, no time asserted).
"$progdir/stopquorbel" >> "$out" 2>&1 || failed "stopquorbel: exit code $?"
logged "Stopdatei gefunden"
for _ in $(seq 1 300); do
  kill -0 $lpid 2>/dev/null || break
  sleep 0.1
done
kill -0 $lpid 2>/dev/null && failed "the launcher runs on"
wait $lpid
rc=$?
[ $rc -eq 0 ] || failed "launcher's exit code $rc"
[ -e "$data/stop" ] && failed "stop file left"
[ -e "$data/running" ] && failed "running left"
all_pictures_loaded
[ $fail -eq 0 ] || { cat "$out"; tail -60 "$log" | iconv -f CP1252 -t UTF-8; }
exit $fail
