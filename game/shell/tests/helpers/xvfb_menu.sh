#!/usr/bin/env bash
# quorbel-d1's main menu on a real X server (Xvfb, 1280 x 1024, window mode 1, real
# threads) over the fixture program folder: the menu's pixels, the rotor turning after
# "r", a new player made through the "name-neu" button with a German keymap, a name with a
# letter the game cannot write refused with the reason, a name that shares the first
# player's folder name made in a folder of its own, then F10.
#   xvfb_menu.sh <quorbel-d1> <shell_winmode> <shell_gamefolder>
set -u
prog=$1 winmode=$2 gamefolder=$3
LOGGED_TENTHS=200
. "$(dirname "$0")/xvfb_game.sh"
fixture_folder "$gamefolder"
# The program takes its folder from its own file.
cp "$prog" "$tmp/prog/quorbel-d1"
setxkbmap de 2>/dev/null || echo "no German keymap"

start_program "Hauptschleife" "$tmp/prog/quorbel-d1"

# 1. The menu: once the curtain has opened, the empty list's first and last rows show
# the menu background (not black), and the first row is that colour all along.
row0=""
for _ in $(seq 1 100); do
  row0=$(colour 700 330)
  [ -n "$row0" ] && [ "$row0" != "#000000" ] && [ "$row0" = "$(colour 700 575)" ] && break
  sleep 0.2
done
[ -n "$row0" ] && [ "$row0" != "#000000" ] && [ "$row0" = "$(colour 700 575)" ] ||
  { echo "no empty list: $row0 $(colour 700 575)"; fail=1; }

focus_window

# 2. "r" (once the opening curtain has left the menu, which takes no keys before): the
# rotor turns, its area differs between two screenshots.
press_until r "Rotor an"
sleep 0.3
a=$(pixels 892 42 120 120 | md5sum)
sleep 0.35
b=$(pixels 892 42 120 120 | md5sum)
[ "$a" != "$b" ] || { echo "the rotor stands"; fail=1; }

# 3. "name-neu" (620, 245) clicked, "Jürgen" typed, Return: a listed, selected first row.
xdotool mousemove --window "$wid" 700 265
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
logged "Neuen Namen eingeben"
wait_name_dialog
xdotool type --delay 50 "Jürgen"
xdotool key Return
logged "Name angelegt"
ok=0
for _ in $(seq 1 50); do
  c=$(colour 700 330)
  [ -n "$c" ] && [ "$c" != "$row0" ] && { ok=1; break; }
  sleep 0.2
done
[ $ok -eq 1 ] || { echo "the first row is still background"; fail=1; }
[ "$(cat "$data/data-d1/j_rgen/name.txt" 2>/dev/null | iconv -f CP1252 -t UTF-8)" = "Jürgen" ] ||
  { echo "name.txt: $(cat "$data/data-d1/j_rgen/name.txt" 2>/dev/null | od -c | head -2)"; fail=1; }

# 4. A name with a letter the game cannot write ("Ayşe": it is typed as '?') is refused
# with a box that says why; "Jörgen", whose folder name is Jürgen's, gets its own.
press_until n "Neuen Namen eingeben"
wait_name_dialog
namedialog=$newwin
before=$(visible_windows)
xdotool type --delay 50 "Ayşe"
xdotool key Return
logged "Ung.ltiger Name: Ay?e"
if await_window "$before"; then
  box=$newwin
  xdotool key Return
  await_gone "$box"
fi
await_focused "new-player dialog again" echo "$namedialog"
xdotool key BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 "Jörgen"
xdotool key Return
logged "Name angelegt: J.rgen"
[ "$(cat "$data/data-d1/j_rgen_2/name.txt" 2>/dev/null | iconv -f CP1252 -t UTF-8)" = "Jörgen" ] ||
  { echo "j_rgen_2/name.txt: $(cat "$data/data-d1/j_rgen_2/name.txt" 2>/dev/null | od -c | head -2)"; fail=1; }

# 5. F10 ends the program with code 0.
end_with_f10
end_script
