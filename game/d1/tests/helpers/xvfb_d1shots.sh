#!/usr/bin/env bash
# quorbel-d1 over the shipped program folder (build/dist: the shipped pictures, pages and
# level sets) on a real X server (Xvfb, 1280 x 1024, window mode 1, real threads): the
# screens a pupil and a teacher meet, each saved in <shots> and checked where a pixel
# shows it:
#   01-new-player.png       the new-player dialog ("n" in the menu), its title in bold
#   02-game.png             the game screen at the start button: the chart's target 4.00
#                           beside the chart's "4 s", the level set's name in its panel
#   03-info.png             the help over the game screen (a tap on the info button)
#   04-options-info.png     the options' first tab: D1's info page, longer than the room
#                           above the foot, in a view of its own; the close button in sight
#   05-options-info-foot.png    the info page's end, scrolled to by the wheel: the text
#                           moved, the foot stayed
#   06-pictures.png         the tab "Bilder": the preview of the 36 animals
#   07-parameter-help.png   the level editor's "Erläuterung der Parameter"
#   08-fatal.png            the fatal-error box of letter sheets that cannot be read (a
#                           second run, the charsets' folders emptied), which ends the
#                           program: its long path broken inside the box
#   xvfb_d1shots.sh <dist folder> <shell_winmode> <source dir> <shots>
set -u
dist=$(cd "$1" && pwd) winmode=$2 source=$3 shots=$4
LOGGED_TENTHS=300
. "$source/game/shell/tests/helpers/xvfb_game.sh"
# The program takes its folder from its own file: a copy of it beside links to the rest.
mkdir -p "$tmp/prog"
for f in "$dist"/*; do ln -s "$f" "$tmp/prog/"; done
rm "$tmp/prog/quorbel-d1"
cp "$dist/quorbel-d1" "$tmp/prog/quorbel-d1"
fresh_shots

start_program "Hauptschleife" "$tmp/prog/quorbel-d1"
main=$wid
# The start button (300 x 100) in the middle of the field at (388, 12), 621 x 501.
bx=$((388 + (621 - 300) / 2 + 150)) by=$((12 + (501 - 100) / 2 + 50))

# 1. The new-player dialog (a box of 300 x 400 in the screen's middle, its title in
# yellow), shot once it is drawn; the name and its Return typed, and at once the
# menu's Return that starts the game.
press_until n "Neuen Namen eingeben"
drawn=0
for _ in $(seq 1 200); do
  yellow=$(import -window root -crop 300x60+490+312 -depth 8 txt:- | grep -ci "#FFFF00")
  [ "${yellow:-0}" -gt 50 ] && { drawn=1; break; }
  sleep 0.1
done
[ $drawn -eq 1 ] || { echo "the new-player dialog is not drawn"; fail=1; }
shot 01-new-player
xdotool type Anna
xdotool key Return Return
logged "Name angelegt"

# 2. The game of level 1 (a target of 4000 ms) waits at its start button.
logged "Laden"
logged "Starte Spiel"
logged "Lade Zeichensatz"
wait_start_button "$bx" "$by"
shot 02-game

# 3. A tap on the info button (170 x 38 at 200, 439) slides the help down; a tap takes it
# away.
screen_still 200 0 180 300
before=$look
tap 285 458
logged "Zeige Info an"
screen_still 200 0 180 300 "$before"
shot 03-info
tap 700 600
screen_still 200 0 180 300 "$look"

# 4. A tap on the main-menu button (at 19, 439) returns to the menu, whose options button
# opens the dialog on its first tab.
tap 104 458
logged "Hauptmenue gedr"
logged "Zur.ck zum Men"
wait_open
click 130 342
logged "Optionen ge.ffnet"
if find_dialog "Quorbel-D1 Optionen" 950x650; then
  dialog_still
  dialog_shot 04-options-info
  wid=$dialog
  focus_window
  # The text is longer than its view: the wheel scrolls it; the foot with the close
  # button stays where it is.
  foot=$(dialog_pixels 0 595 950 55 | md5sum)
  text=$(dialog_pixels 0 40 930 540 | md5sum)
  top=$look
  xdotool mousemove --window "$dialog" 475 400 click --repeat 10 --delay 20 5
  dialog_still "$top"
  dialog_shot 05-options-info-foot
  [ "$(dialog_pixels 0 40 930 540 | md5sum)" != "$text" ] || { echo "the wheel did not scroll the info page"; fail=1; }
  [ "$(dialog_pixels 0 595 950 55 | md5sum)" = "$foot" ] || { echo "the foot moved with the info page"; fail=1; }
  xdotool click --repeat 10 --delay 20 4   # back to the page's top
  dialog_still "$look"
  xdotool mousemove --window "$dialog" 262 17 click 1     # "Bilder"
  # The preview (10, yPreview) 880 x 330 shows the animals, not a black area.
  for _ in $(seq 1 100); do
    colours=$(import -window "$dialog" -crop "880x300+10+300" -depth 8 txt:- | sed 1d | awk '{print $3}' | sort -u | wc -l)
    [ "$colours" -gt 100 ] && break
    sleep 0.2
  done
  dialog_still
  dialog_shot 06-pictures
  [ "$colours" -gt 100 ] || { echo "the picture preview shows $colours colours"; fail=1; }
  xdotool mousemove --window "$dialog" 455 17 click 1     # "Leveleditor"
  logged "Lock Leveleditor"
  dialog_still
  editor=$look
  xdotool mousemove --window "$dialog" 565 49 click 1     # "Erläuterung der Parameter"
  dialog_still "$editor"
  dialog_shot 07-parameter-help
  xdotool key Escape
  logged "Optionen geschlossen"
fi
wid=$main
end_with_f10

# 5. A second run whose charsets cannot be read: the game's start ends the program with
# the fatal-error box.
for folder in charset001 charset002; do
  rm "$tmp/prog/$folder"
  mkdir "$tmp/prog/$folder"
done
START_OUT=$tmp/out2.txt START_COUNT=2 start_program "Hauptschleife" "$tmp/prog/quorbel-d1"
press_until Return "Laden"
logged "Fehler: "
dialog=""
for _ in $(seq 1 200); do
  dialog=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$wid" | tail -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] && dialog_still
shot 08-fatal
xdotool key Return
wait_end
[ "$ended" = "1" ] || echo "the fatal error ended the program with '$ended'"
[ "$ended" = "1" ] || fail=1
cp "$log" "$shots/quorbel_log.txt"
for out in "$tmp/out.txt" "$tmp/out2.txt"; do
  ! grep -q "unsupported formats" "$out" || { echo "printed: $(grep "unsupported formats" "$out" | head -1)"; fail=1; }
done
[ $fail -eq 0 ] || { tail -60 "$log" | iconv -f CP1252 -t UTF-8; cat "$tmp/out.txt" "$tmp/out2.txt"; }
exit $fail
