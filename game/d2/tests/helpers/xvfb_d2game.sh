#!/usr/bin/env bash
# quorbel-d2 on a real X server (Xvfb, 1280 x 1024, window mode 1, real threads) over the
# fixture program folder with the shipped D2 colour set and letter sheets and a fast
# level set (two words a round, one round to pass; at level 1 the click wait, the right
# word and the solution ten minutes each, ended by a press in the field; level 2's click
# wait 4 s), as a user runs it (xvfb_game.sh, AS_A_USER: the default data folder of a
# home folder named with a blank, a dot and an umlaut, the program folder under a path
# with a blank, a comma, a dot and an umlaut): "n", a name and Return make a player,
# which the list shows; the pointer left on the start button, Return starts the game, a
# tap there (no movement since the start) begins the round. For each word the script
# reads the letter cells' size ("  chs_xs=%d chs_ys=%d") and the shown and correct word
# ("Neues Wort: %s  %s") from the log, computes the wrong letter's cell (x 10 + (1000 - n
# x chs_xs) / 2 + i x chs_xs, y 50 + (225 - chs_ys) / 2) and points at it; the first
# word is tapped wrong (the letter after the wrong one), its solution left with a press,
# the second one clicked right; the level passed, the player's difficulties 2 and 3 of
# level 1 are passed with right words, level 2 comes with the small letters (56-pixel
# cells, loaded on the frame timer's thread while the level restarts), and its first
# word is left until the log tells its time out: its solution stands in the wrong sheet
# in the small cells. Numbered screenshots go to <shots> with the game's log beside
# them: the shown word, the hovered letter, the solution, the right word, its exit, the
# level passed and the timed-out word's solution (the solutions checked on their own
# screenshots); each step's word row must differ from the step before. A tap on the
# main-menu button returns to the menu and F10 ends the program with code 0; the log
# names no picture that failed to load.
#   xvfb_d2game.sh <quorbel-d2> <shell_winmode> <shell_gamefolder> <game_levelset> <source dir> <shots>
set -u
prog=$1 winmode=$2 gamefolder=$3 levelset=$4 source=$5 shots=$6
WINDOW_TITLE=Quorbel-D2 AS_A_USER=1
. "$source/game/shell/tests/helpers/xvfb_game.sh"
fixture_folder "$gamefolder"
for folder in charset002 charset003 graphic_game003 levels002; do
  rm -rf "${tmp:?}/prog/$folder"
  cp -r "$source/content/shipped/$folder" "$tmp/prog/$folder"
done
"$levelset" d2 "$tmp/prog/levels002" || { echo "no level set"; exit 1; }
cp "$prog" "$tmp/prog/quorbel-d2"
move_program_folder
fresh_shots

# Waits (up to 20 s) until the wrong letter's cell ($cx $cy) shows another corner than
# the shown word's ($large), the same in two looks (the solution after the shown word's
# hold), then takes the screenshot $1 once: its corner must be that one ($now).
solution_shot() {
  local last=""
  for _ in $(seq 1 200); do
    now=$(colour $((cx + 5)) $((cy + 5)))
    [ "$now" = "$last" ] && [ "$now" != "$large" ] && break
    last=$now
    sleep 0.1
  done
  shot "$1"
  local seen
  seen=$(shot_colour "$1" $((cx + 5)) $((cy + 5)))
  [ "$seen" = "$now" ] && [ "$seen" != "$large" ] ||
    { echo "$1: the wrong letter's cell is $seen (the shown word's $large)"; fail=1; }
}
# A checksum of the word row's pixels (the field's band at the letters' height).
row_pixels() { "$X11_LOOK" -s $((wx + 10)) $((wy + cy)) 1000 "$ys"; }
# Waits (up to 20 s) until the word row no longer looks as it did ($1), then takes the
# screenshot $2; fails when it stays so ($3 names the step). $row holds its checksum then.
shot_changed() {
  for _ in $(seq 1 200); do
    row=$(row_pixels)
    [ "$row" != "$1" ] && break
    sleep 0.1
  done
  [ -n "$2" ] && shot "$2"
  [ "$row" != "$1" ] || { echo "the word row looks as it did: $3"; fail=1; }
}
# Waits (up to 20 s, screen_still) until the word row looks the same in two looks one
# after the other (no hover or animation changes it any more); $row holds its checksum then.
settled() {
  screen_still 10 "$cy" 1000 "$ys" || return 1
  row=$look
}
# The pointer away from the word row until it stands, then on the letter at ($x, $y): its
# pointer-over picture shows; $asked holds the row's checksum then ($1 names the word).
hover_cell() {
  xdotool mousemove --window "$wid" 5 700
  settled
  local away=$row
  xdotool mousemove --window "$wid" "$x" "$y"
  shot_changed "$away" "" "hovered letter of word $1"
  asked=$row
}
# Presses into the field (700, 140) until the word row no longer looks as it did at rest,
# holding the button until then: the right word's pause (and the shown word's hold before
# a solution) clears a press made during it, a press after it lets the word leave. The
# row is first let come to rest: a look taken while the word was still being drawn would
# take its finished picture for the word leaving. With $1 the screenshot is taken while
# the button is held.
leave_word() {
  local left=0 rest
  xdotool mousemove --window "$wid" 700 140
  settled
  rest=$row
  for _ in 1 2 3 4 5; do
    xdotool mousedown 1
    for _ in $(seq 1 30); do
      row=$(row_pixels)
      [ "$row" != "$rest" ] && { left=1; break; }
      sleep 0.1
    done
    [ $left -eq 1 ] && [ -n "${1:-}" ] && shot "$1"
    xdotool mouseup 1
    [ $left -eq 1 ] && return 0
  done
  echo "the word did not leave"; fail=1; return 1
}

start_program "Hauptschleife" "$progdir/quorbel-d2"

# The pointer left on the start button's place, Return starts the game; a tap there
# (no movement since the start) begins the round once the button shows.
start_new_player Anna 510 162
logged "  chs_xs="
press_start_at 510 162 tap_still

# The wrong letter's cell of word k (1, 2) from the log: sets x y (its middle) and the
# cell's left and top cx cy, the cell size xs ys; offset 1 takes the letter after the
# wrong one; n the word's length.
cell() {
  local k=$1 offset=$2 line shown right i
  line=$(LC_ALL=C grep -a "  chs_xs=" "$log" | tail -1 | tr -d '\r')
  xs=$(sed -n 's/.*chs_xs=\([0-9]*\).*/\1/p' <<< "$line")
  ys=$(sed -n 's/.*chs_ys=\([0-9]*\).*/\1/p' <<< "$line")
  line=$(LC_ALL=C grep -a "Neues Wort: " "$log" | sed -n "${k}p" | tr -d '\r')
  shown=$(LC_ALL=C sed 's/.*Neues Wort: \(.*\)  .*/\1/' <<< "$line")
  right=$(LC_ALL=C sed 's/.*Neues Wort: .*  \(.*\)$/\1/' <<< "$line")
  n=$(LC_ALL=C awk '{ print length($0) }' <<< "$shown")
  i=$(LC_ALL=C awk -v a="$shown" -v b="$right" 'BEGIN { for (i = 1; i <= length(a); i++) if (substr(a, i, 1) != substr(b, i, 1)) { print i - 1; exit } print 0 }')
  i=$(( (i + offset) % n ))
  cx=$((10 + (1000 - n * xs) / 2 + i * xs)) cy=$((50 + (225 - ys) / 2))
  x=$((cx + xs / 2)) y=$((cy + ys / 2))
  echo "word $k: $shown ($right), letter $i of $n, cell $cx,$cy"
}

# 1. The first word: shown, hovered (the pointer-over sheet changes the cell's pixels),
# clicked wrong: the solution in the wrong sheet.
logged "auf Mausklick warten"
cell 1 1
xdotool mousemove --window "$wid" 5 700
settled
shot 01-shown-word
large=$(colour $((cx + 5)) $((cy + 5)))
before=$large$(colour $((x)) $((y)))
shown=$row
xdotool mousemove --window "$wid" "$x" "$y"
for _ in $(seq 1 100); do
  after=$(colour $((cx + 5)) $((cy + 5)))$(colour $((x)) $((y)))
  [ "$before" != "$after" ] && break
  sleep 0.1
done
shot 02-hovered-letter
[ "$before" != "$after" ] || { echo "the hovered letter looks the same ($before)"; fail=1; }
tap "$x" "$y"
logged "  falsch clickedidx="
xdotool mousemove --window "$wid" 5 700
solution_shot 03-solution
solution=$(row_pixels)
[ "$solution" != "$shown" ] || { echo "the word row looks as it did: solution"; fail=1; }
wrong=$now
leave_word

# 2. The second word, clicked right: it stands in the right sheet, a press into the
# field lets it leave, the round ends and the level is passed.
logged "auf Mausklick warten" 2
cell 2 0
hover_cell 2
click "$x" "$y"
logged "  richtig clickedidx="
shot_changed "$asked" 04-right-word "right word"
right=$row
leave_word 05-exit
logged "Level geschafft"
shot_changed "$right" 06-level-passed "level passed"

# 3. Difficulties 2 and 3 of level 1, each passed with two right words (a press into the
# field lets a right word leave).
words=2 rights=1
for pass in 2 3; do
  press_start_at 510 162
  for _ in 1 2; do
    words=$((words + 1)) rights=$((rights + 1))
    logged "auf Mausklick warten" "$words"
    cell "$words" 0
    hover_cell "$words"
    click "$x" "$y"
    logged "  richtig clickedidx=" "$rights"
    shot_changed "$asked" "" "right word $words"
    leave_word
  done
  logged "Level geschafft" "$pass"
done

# 4. Level 2: the small letters, loaded while the level restarts; the start button again,
# the first word left until the log tells its time (4 s) out ("  Timeout" alone on its
# line: the level values' lines name a number after it). Its solution stands in the wrong
# sheet in the small cells: the first cell's corner the wrong letter's colour of level 1,
# a pixel left of it (in the first cell of large letters) not.
logged "  chs_xs=56 chs_ys=56"
press_start_at 510 162
words=$((words + 1))
logged "auf Mausklick warten" "$words"
cell "$words" 0
[ "$xs" = 56 ] || { echo "level 2's cells are $xs pixels wide, not 56"; fail=1; }
xdotool mousemove --window "$wid" 5 700
LOGGED_TENTHS=1200 logged $'  Timeout\r$'
left=$((10 + (1000 - n * xs) / 2))
for _ in $(seq 1 200); do
  [ "$(colour $((left + 5)) $((cy + 5)))" = "$wrong" ] && break
  sleep 0.1
done
shot 07-timed-out
inside=$(shot_colour 07-timed-out $((left + 5)) $((cy + 5)))
outside=$(shot_colour 07-timed-out $((left - 5)) $((cy + 5)))
[ "$inside" = "$wrong" ] && [ "$outside" != "$wrong" ] ||
  { echo "the timed-out word's solution: first small cell $inside, left of it $outside (wrong sheet $wrong)"; fail=1; }

# A tap on the main-menu button (170 x 38 at 27, 480) returns to the menu (once no curtain
# runs: the game takes no clicks while one does), F10 ends the program.
wait_open
tap 112 499
logged "Hauptmenue gedr"
logged "Zur.ck zum Men"
end_with_f10
all_pictures_loaded
cp "$log" "$shots/quorbel_log.txt"
end_script 80
