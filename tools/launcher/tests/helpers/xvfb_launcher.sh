#!/usr/bin/env bash
# Runs the launcher on a real X server (Xvfb) from a copy of the program folder with the
# shipped start-screen pictures and a game stand-in as "quorbel-d1": the window is 900 x
# 600, centred, without caption; the pointer on area 2 shows the active picture there and
# the passive one in area 1; a hand's click on area 1 (the button held a moment) closes
# it and the game's window "Quorbel-D1" appears; F10 ends the game and the start screen
# returns, where one click on area 2 starts "Quorbel-D2"; after its end stopquorbel ends
# the launcher and leaves no stop file. Screenshots go to the shots folder.
#   xvfb_launcher.sh <dist folder> <game stand-in> <shots folder>
set -u
dist=$(cd "$1" && pwd) standin=$2 shots=$3
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../../../../vexa/core/tests/helpers/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy XDG_DATA_HOME
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
XDG_DATA_HOME=$work/xdg
prog=$work/prog
mkdir -p "$prog" "$shots"
cp "$dist/quorbel-d" "$dist/stopquorbel" "$prog/"
cp "$standin" "$prog/quorbel-d1"
cp "$standin" "$prog/quorbel-d2"
ln -s "$dist/graphic" "$prog/graphic"
out=$work/out.txt
fail=0
failed() { echo "$*"; fail=1; }

# The pointer away from the window (Xvfb puts it in the screen's centre, in area 2; the
# server keeps it, -noreset). No window manager runs and none has made the decoration
# hints' atom: the launcher's window still gets its no-frame hint, so a window manager
# that starts later leaves it without a frame.
xdotool mousemove 0 0
[ -z "$(xlsatoms -name _MOTIF_WM_HINTS)" ] || failed "the hints' atom was there before the launcher"
"$prog/quorbel-d" > "$out" 2>&1 &
pid=$!

# The launcher's window (it has no title): the visible one of its process.
launcher_window() {
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
    [ -n "$wid" ] && return 0
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
window_position() {
  read -r wx wy <<< "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
}
# Differing pixels between the screen's rectangle W x H + X + Y of the window and the
# same rectangle of a picture file.
differing() {
  import -window root -crop "$1x$2+$(($3 + wx))+$(($4 + wy))" +repage "$work/crop.png"
  compare -metric AE "$work/crop.png" "$5[$1x$2+$3+$4]" null: 2>&1 | cut -d' ' -f1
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
geo=$(xdotool getwindowgeometry "$wid")
echo "$geo" | grep -q "Geometry: 900x600" || failed "size: $geo"
echo "$geo" | grep -q "Position: 190,212" || failed "not centred: $geo"
xprop -id "$wid" _MOTIF_WM_HINTS | grep -q "0x2, 0x0, 0x0" || failed "caption: $(xprop -id "$wid" _MOTIF_WM_HINTS)"
window_position
shows 900 600 0 0 "$passive" || failed "start screen"
import -window root -crop "900x600+$wx+$wy" "$shots/start.png"
[ $fail -eq 0 ] || { cat "$out"; exit 1; }

# Area 2 lit (its inside: the areas' edges belong to none), area 1 passive.
for _ in 1 2; do
  xdotool mousemove --window "$wid" 100 200 sleep 0.1 mousemove --window "$wid" 400 330
  shows 862 128 28 271 "$active" && break
done || failed "area 2 not lit"
shows 862 128 28 121 "$passive" || failed "area 1 not passive"
import -window root -crop "900x600+$wx+$wy" "$shots/lit.png"

# A hand's click: the button pressed, held a moment and let go.
hand_click() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}
# The game's window titled $1 (up to 20 s).
game_window() {
  game=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1$" | head -1)
  [ -n "$game" ]
}
# F10 to the game's window, once it has the keyboard, until it is gone (each press waited
# for up to 3 s), and the start screen is back. The key goes as a keyboard's (XTEST), so
# its release is the server's too: a key the server still counted as held would reach
# the start screen when it gets the keyboard back.
end_game() {
  for _ in $(seq 1 10); do
    xdotool getwindowname "$game" > /dev/null 2>&1 || break
    xdotool windowfocus --sync "$game" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$game" ] && xdotool key --delay 0 F10
    for _ in $(seq 1 30); do
      xdotool getwindowname "$game" > /dev/null 2>&1 || break 2
      sleep 0.1
    done
  done
  launcher_window || failed "the start screen did not return after $1"
}

# A click on area 1: the window closes and the game's appears.
hand_click 400 180
game_window Quorbel-D1 || { failed "no game window"; cat "$out"; exit 1; }
xdotool search --onlyvisible --pid $pid > /dev/null && failed "the start screen stayed open"
import -window "$game" "$shots/game.png"
grep -q "Datenordner $XDG_DATA_HOME/quorbel4" "$prog/quorbel-d1.log" || failed "game's folder: $(cat "$prog/quorbel-d1.log")"

# F10 ends the game; the start screen returns, where the first click starts the next
# edition.
end_game Quorbel-D1
hand_click 400 330
game_window Quorbel-D2 || failed "the first click after the game's end started nothing"
[ -n "$game" ] && end_game Quorbel-D2

# The stop tool ends the launcher (a generous limit, no time asserted).
"$prog/stopquorbel" >> "$out" 2>&1 || failed "stopquorbel: exit code $?"
for _ in $(seq 1 300); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -0 $pid 2>/dev/null && failed "the launcher runs on"
wait $pid
rc=$?
[ $rc -eq 0 ] || failed "launcher's exit code $rc"
[ -e "$XDG_DATA_HOME/quorbel4/stop" ] && failed "stop file left"
[ $fail -eq 0 ] || cat "$out"
exit $fail
