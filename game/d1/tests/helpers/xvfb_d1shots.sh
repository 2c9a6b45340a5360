#!/usr/bin/env bash
# quorbel-d1 over the shipped program folder (build/dist: the shipped pictures, pages and
# level sets) on a real X server (Xvfb, 1280 x 1024, window mode 1, real threads): the
# screens a pupil and a teacher meet, each saved in <shots> and checked where a pixel
# shows it:
#   01-new-player.png       the new-player dialog ("n" in the menu), its title in bold
#   02-game.png             the game screen at the start button: the chart's target 4.00
#                           beside the chart's "4 s", the level set's name in its panel
#   03-info.png             the help over the game screen (the info button)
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

# 1. The new-player dialog.
press_until n "Neuen Namen eingeben"
sleep 1.5
shot 01-new-player
xdotool type --delay 50 "Anna"
sleep 0.3
xdotool key Return
logged "Name angelegt"

# 2. The game of level 1 (a target of 4000 ms) waits at its start button.
press_until Return "Laden"
logged "Starte Spiel"
logged "Lade Zeichensatz"
sleep 4
shot 02-game

# 3. The info button (170 x 38 at 200, 439) slides the help down; a click takes it away.
retry_until "Zeige Info an" click 285 458
sleep 3
shot 03-info
click 700 600
sleep 3

# 4. Back in the menu, its options button opens the dialog on its first tab.
press_until Escape "Zur.ck zum Men"
sleep 1
retry_until "Optionen ge.ffnet" click 130 342
if find_dialog "Quorbel-D1 Optionen" 950x650; then
  sleep 1.5
  dialog_shot 04-options-info
  wid=$dialog
  focus_window
  # The text is longer than its view: the wheel scrolls it; the foot with the close
  # button stays where it is.
  foot=$(dialog_pixels 0 595 950 55 | md5sum)
  text=$(dialog_pixels 0 40 930 540 | md5sum)
  xdotool mousemove --window "$dialog" 475 400
  for _ in $(seq 1 10); do xdotool click 5; sleep 0.1; done
  sleep 1
  dialog_shot 05-options-info-foot
  [ "$(dialog_pixels 0 40 930 540 | md5sum)" != "$text" ] || { echo "the wheel did not scroll the info page"; fail=1; }
  [ "$(dialog_pixels 0 595 950 55 | md5sum)" = "$foot" ] || { echo "the foot moved with the info page"; fail=1; }
  for _ in $(seq 1 10); do xdotool click 4; sleep 0.1; done   # back to the page's top
  sleep 1
  xdotool mousemove --window "$dialog" 262 17 click 1     # "Bilder"
  sleep 3
  dialog_shot 06-pictures
  # The preview (10, yPreview) 880 x 330 shows the animals, not a black area.
  colours=$(import -window "$dialog" -crop "880x300+10+300" -depth 8 txt:- | sed 1d | awk '{print $3}' | sort -u | wc -l)
  [ "$colours" -gt 100 ] || { echo "the picture preview shows $colours colours"; fail=1; }
  xdotool mousemove --window "$dialog" 455 17 click 1     # "Leveleditor"
  logged "Lock Leveleditor"
  sleep 1
  xdotool mousemove --window "$dialog" 565 49 click 1     # "Erläuterung der Parameter"
  sleep 1.5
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
sleep 2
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
