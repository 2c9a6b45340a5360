#!/usr/bin/env bash
# quorbel-d3 answers groups on a real X server (Xvfb, 1280 x 1024, window mode 1, real
# threads) over the fixture program folder with the shipped first character set and a
# fast level set (one group a round, one round to pass; at level 1 the click wait and the
# answers ten minutes each, ended by a press in the field; level 2's click wait 4 s), as
# a user runs it (xvfb_game.sh, AS_A_USER: the default data folder of a home folder named
# with a blank, a dot and an umlaut, the program folder under a path with a blank, a
# comma, a dot and an umlaut): "n", a name and Return make a player, which the list
# shows; the pointer left on the start button, Return starts the game, a tap there (no
# movement since the start) begins the round. The script reads the cell size and the
# shuffled rows from the log; at level 1 it taps the first correct row at difficulty 1, a
# wrong row at difficulty 2 and the correct row again at difficulty 3, each result left
# with a press, which passes the level; level 2's group it leaves until the log tells its
# time out, then looks. A numbered screenshot series goes to <shots>: the placeholders,
# the group, the hovered row, the result, the exit, the level passed, the wrong row's
# result and the timed-out group's result, with the game's log beside them; each result
# is checked on its own screenshot. A tap on the main-menu button returns to the menu
# and F10 ends the program with code 0; the log names no picture that failed to load.
#   xvfb_d3game.sh <quorbel-d3> <shell_winmode> <shell_gamefolder> <game_levelset> <source dir> <shots>
set -u
prog=$1 winmode=$2 gamefolder=$3 levelset=$4 source=$5 shots=$6
WINDOW_TITLE=Quorbel-D3 AS_A_USER=1
. "$source/game/shell/tests/helpers/xvfb_game.sh"
fixture_folder "$gamefolder"
cp -r "$source/content/shipped/charset001" "$tmp/prog/charset001"
# The fast level set under the names a new player of D3 may get, copied into the data
# folder at start-up.
for set in levels003 levels060; do
  cp -r "$source/content/shipped/$set" "$tmp/prog/$set"
  "$levelset" d3 "$tmp/prog/$set" || { echo "no level set"; exit 1; }
done
cp "$prog" "$tmp/prog/quorbel-d3"
move_program_folder
fresh_shots

start_program "Hauptschleife" "$progdir/quorbel-d3"

# 1. A new player, listed; the pointer on the start button's place (300 x 100 in the
# middle of the field), Return starts the game.
bx=$((388 + (621 - 300) / 2 + 150)) by=$((12 + (501 - 100) / 2 + 50))
start_new_player Anna "$bx" "$by"
logged "  chs_xs="

# 2. A tap on the start button (no movement since the start) begins the round.
press_start_at "$bx" "$by" tap_still
logged "wuerfeln"
xdotool mousemove --window "$wid" 5 700   # no row under the pointer until it hovers one

# 3. The cell size and the rows after the shuffle (the second block of "Wort[i]" lines):
# pick_row sets $row, $word and the middle of its first cell ($x, $y) for the first row of
# the group in play whose correct flag is $1.
read -r cx cy <<< "$(LC_ALL=C grep -a "  chs_xs=" "$log" | tail -1 | sed 's/.*chs_xs=\([0-9]*\) chs_ys=\([0-9]*\).*/\1 \2/')"
rows=$(LC_ALL=C grep -a 'Wort\[[0-9]*\] "' "$log" | tr -d '\r')
count=$(($(grep -c . <<< "$rows") / 2))
pick_row() {
  local block n
  block=$(LC_ALL=C grep -a 'Wort\[[0-9]*\] "' "$log" | tr -d '\r' | tail -n "$count")
  row=$(grep -n "correct=$1" <<< "$block" | head -1 | cut -d: -f1)
  word=$(sed -n "${row}p" <<< "$block" | sed 's/.*"\(.*\)".*/\1/')
  row=$((row - 1)) n=${#word}
  x=$((388 + (621 - n * cx) / 2 + cx / 2)) y=$((12 + (501 - count * cy) / 2 + row * cy + cy / 2))
  echo "cells ${cx}x${cy}, $count rows, row $row \"$word\" (correct=$1) at ($x, $y)"
}
pick_row 1

# 4. The placeholders stand once the intro has brought them (the first correct row's
# first cell no more shows the field), 1 s before the group follows. A loaded machine
# can read the screen too slowly for that second: the picture is then left out of the
# series (the placeholders' pixels are the headless tests' to check).
for _ in $(seq 1 100); do
  [ "$(colour $((x - cx / 2 + 4)) "$y")" != "#106010" ] && break
  sleep 0.05
done
if [ "$(LC_ALL=C grep -ac "auf Mausklick warten" "$log")" -eq 0 ]; then
  shot 01-placeholders
else
  echo "the placeholders' screenshot came too late: left out"
fi
logged "auf Mausklick warten"
# A cell's corner of the row picked last.
corner() { colour $((x - cx / 2 + 4)) $((y - cy / 2 + 4)); }
# True when $1 is one of the other arguments.
one_of() {
  local c=$1 o
  shift
  for o in "$@"; do [ "$c" = "$o" ] && return 0; done
  return 1
}
# Waits (up to 20 s) until that corner shows none of the colours after $1 (which names
# the step) and the same in two looks one after the other (a sheet that stands, not a
# row on its way); sets $now.
corner_changes() {
  local what=$1 last=""
  shift
  for _ in $(seq 1 200); do
    now=$(corner)
    [ "$now" = "$last" ] && ! one_of "$now" "$@" && return 0
    last=$now
    sleep 0.1
  done
  echo "the row's cell stays $now ($what)"; fail=1; return 1
}
# The screenshot $1, taken once, its corner of the row checked against $now: the picture
# the looks found stands in it.
corner_shot() {
  shot "$1"
  local seen
  seen=$(shot_colour "$1" $((x - cx / 2 + 4)) $((y - cy / 2 + 4)))
  [ "$seen" = "$now" ] || { echo "$1: the row's cell is $seen, not $now"; fail=1; }
}
# A press in the field (700, 100) ends the result that stands ($1): held until the row's
# corner changes in two looks one after the other (one look may catch a picture half
# shown), with $2 the screenshot then. The change is what counts: a look after it may
# find a letter of the leaving row passing the corner in the same colour.
leave_result() {
  local left=0 changed=0
  xdotool mousemove --window "$wid" 700 100 mousedown 1
  for _ in $(seq 1 200); do
    if [ "$(corner)" != "$1" ]; then
      changed=$((changed + 1))
      [ $changed -ge 2 ] && { left=1; break; }
    else
      changed=0
    fi
    sleep 0.05
  done
  [ -n "${2:-}" ] && shot "$2"
  xdotool mouseup 1
  [ $left -eq 1 ] || { echo "the result stays after a press"; fail=1; }
}
# The group of the round in play: its correct row's cell once it stands (sets $group).
group_shows() {
  pick_row 1
  corner_changes "$1" "#106010"
  group=$now
}
# The correct row, hovered and tapped: its result, in the right sheet once the rows'
# pause is over (the corner neither the group's nor the hovered one), ended with a press;
# the screenshots $1 (hovered), $2 (the result, checked) and $3 (the exit) when named.
answer_right() {
  xdotool mousemove --window "$wid" "$x" "$y"
  corner_changes "hovered" "$group"
  [ -n "${1:-}" ] && shot "$1"
  asked=$now
  local want
  want=$(next_count "  richtig clickedidx=$row")
  tap_still
  logged "  richtig clickedidx=$row" "$want"
  corner_changes "the result" "$asked" "$group"
  [ -n "${2:-}" ] && corner_shot "$2"
  right_sheet=$now
  leave_result "$right_sheet" "${3:-}"
}
group_shows "the group"
shot 02-group
answer_right 03-hovered 04-result 05-exit
logged "  success!"
wait_start_button "$bx" "$by"
shot 06-level-passed

# 6. Difficulty 2: a wrong row clicked; the correct row stands in the wrong sheet, a press
# ends it. Difficulty 3: the correct row again, the level passed.
press_start_at "$bx" "$by"
logged "auf Mausklick warten" 2
group_shows "the second group"
pick_row 0
click "$x" "$y"
logged "  falsch clickedidx=$row"
pick_row 1
corner_changes "the wrong row's result" "$group"
corner_shot 07-wrong-row
wrong_sheet=$now
[ "$wrong_sheet" != "$right_sheet" ] && [ "$wrong_sheet" != "#106010" ] ||
  { echo "after a wrong row the correct row's cell is $wrong_sheet (right sheet $right_sheet)"; fail=1; }
leave_result "$wrong_sheet"
logged "  success!" 2
press_start_at "$bx" "$by"
logged "auf Mausklick warten" 3
group_shows "the third group"
answer_right
logged "  success!" 3
logged "Level erh" 3

# 7. Level 2: no click, the group's time (4 s) runs out. Once the log tells it ("  Timeout"
# alone on its line: the level values' lines name a number after it) the correct row
# stands in the wrong sheet.
press_start_at "$bx" "$by"
logged "auf Mausklick warten" 4
pick_row 1
xdotool mousemove --window "$wid" 5 700
LOGGED_TENTHS=1200 logged $'  Timeout\r$'
for _ in $(seq 1 200); do
  [ "$(corner)" = "$wrong_sheet" ] && break
  sleep 0.1
done
now=$wrong_sheet
corner_shot 08-timed-out

# 8. A tap on the main-menu button (170 x 38 at 19, 439) returns to the menu, F10 ends
# the program with code 0.
wait_open
tap 104 458
logged "Hauptmenue gedr"
logged "Spielende"
logged "Zur.ck zum Men"
end_with_f10
all_pictures_loaded
cp "$log" "$shots/quorbel_log.txt"
end_script
