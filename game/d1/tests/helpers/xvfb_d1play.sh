#!/usr/bin/env bash
# quorbel-d1 played with keys on a real X server (Xvfb, 1280 x 1024, window mode 1, real
# threads) over the fixture program folder with the shipped first character set and a
# fast level set (two words a round, one round to pass, a wall row away after one right
# word, letters turned and mirrored, "x" as extra letter): the script reads each word,
# falling letter and its orientation from the log ("Neues Wort: %s", "  Zeichen: %c",
# "nextcharstate=%d") and answers with `xdotool key` as a quick pupil would, each key
# right after the one before: "s" (every other time "S", with Shift) and up until the
# letter stands as drawn, left or right to its place, down to drop it, "x" (or "X") for
# an extra letter. From the menu's Enter: the first word dropped wrong once (a wall row),
# then right words to the level passed; at the next difficulty wrong words only up to
# game over, the face, the scroll and the game started again. A numbered screenshot
# series goes to <shots> beside the game's log (quorbel_log.txt), each checked by its
# pixels; Escape returns to the menu. There Return starts a game over a word of 10
# letters, where Right and Left, each held half a second with the server's auto-repeat
# quick, leave the letter within one move of the release. F10 ends the program with
# code 0.
#   xvfb_d1play.sh <quorbel-d1> <shell_winmode> <shell_gamefolder> <d1_levelset> <source dir> <shots>
set -u
prog=$1 winmode=$2 gamefolder=$3 levelset=$4 source=$5 shots=$6
LOGGED_TENTHS=300
. "$source/game/shell/tests/helpers/xvfb_game.sh"
. "$source/game/d1/tests/helpers/xvfb_d1word.sh"
fixture_folder "$gamefolder"
for folder in charset001 charset002; do cp -r "$source/content/shipped/charset001" "$tmp/prog/$folder"; done
# The fast level set at speed 20 (a cell step of 2.4 s leaves time for the keys) with
# the word shown for 8 s (time enough for its screenshot on a busy machine), copied into
# the data folder at start-up.
cp -r "$source/content/shipped/levels001" "$tmp/prog/levels001"
"$levelset" "$tmp/prog/levels001" 20 8000 || { echo "no level set"; exit 1; }
cp "$prog" "$tmp/prog/quorbel-d1"
fresh_shots
# The log kept beside the series, also when the test fails.
trap 'cp "$log" "$shots/quorbel_log.txt" 2> /dev/null; rm -rf "$tmp"' EXIT

# The field at (388, 12), 621 x 501; its colour and the separator line's.
FX=388 FY=12 FW=621 FH=501 FIELD="#106010" SEPARATOR="#C0C0C0"

# Pixels of a rectangle of the screenshot that are neither the field nor the separator.
not_field() { shot_pixels "$@" | grep -vc -e "$FIELD" -e "$SEPARATOR"; }
check() { # check <what> <condition...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
# A colour of one of the start button's blink pictures (16-bit).
is_button() { grep -qx "$(rgb565 "$1")" <<< "$(start_button_colours)"; }
wait_button() { wait_start_button "$bx" "$by"; }
# The start button (300 x 100 in the middle of the field) pressed once it shows.
press_start() { press_start_at "$bx" "$by"; }

# ---- the player ------------------------------------------------------------------------
# Words still to be played wrong (their first letter dropped on a wrong place).
wrong_left=0
word="" built="" this_wrong=0 char="" shifted=0
mirrored=(4 7 6 5 0 3 2 1)

press() { xdotool key "$1"; }   # a key, the next one right after it

# Takes the screenshot $1 again (up to 20 s) until the check (the rest of the arguments,
# which reads it) holds: the screen has come to what the check looks for.
shot_until() {
  local name=$1
  shift
  for _ in $(seq 1 100); do
    shot "$name" > /dev/null
    "$@" && break
    sleep 0.2
  done
  echo "screenshot: $shots/$name.png"
}

# The falling letter in orientation $1: "s" and up to stand as drawn, left or right to
# its place, down.
answer() {
  local state=$1 n=${#word} i target=-1 needed=-1
  for ((i = 0; i < n; i++)); do
    [ "${built:i:1}" = " " ] || continue
    [ "${word:i:1}" = "$char" ] && [ $needed -lt 0 ] && needed=$i
    [ $this_wrong -eq 1 ] && [ "${word:i:1}" != "$char" ] && [ $target -lt 0 ] && target=$i
  done
  # "S" and "X" with Shift every other time, as "s" and "x" are meant.
  shifted=$((1 - shifted))
  if [ $needed -lt 0 ] && [ $this_wrong -eq 0 ]; then
    press "$([ $shifted -eq 1 ] && echo X || echo x)"
    return
  fi
  [ $target -lt 0 ] && target=$needed
  [ $target -lt 0 ] && target=$(((n - 1) / 2))
  if [ "$state" -ge 4 ]; then
    press "$([ $shifted -eq 1 ] && echo S || echo s)"
    state=${mirrored[$state]}
  fi
  for ((i = 0; i < (4 - state) % 4; i++)); do press Up; done
  local delta=$((target - (n - 1) / 2))
  while [ $delta -lt 0 ]; do press Left; delta=$((delta + 1)); done
  while [ $delta -gt 0 ]; do press Right; delta=$((delta - 1)); done
  press Down
  built="${built:0:target}$char${built:target+1}"
}

handle() {
  local line=$1
  case "$line" in
    "Neues Wort: "*)
      word=${line#Neues Wort: }
      built=$(printf '%*s' ${#word} '')
      this_wrong=0
      if [ $wrong_left -gt 0 ]; then this_wrong=1; wrong_left=$((wrong_left - 1)); fi
      echo "word: $word$([ $this_wrong -eq 1 ] && echo ' (wrong)')" ;;
    "  Zeichen: "*) char=${line#  Zeichen: } ;;
    " ok, Zeit="*"nextcharstate="*)
      answer "${line##*nextcharstate=}" ;;
  esac
}

# The log read through a descriptor of its own ($logfd, opened by follow_log): each line
# is read once, as it comes, with no process started for a look. $partial holds a line
# whose end has not come yet; $nap is a pipe nobody writes to, whose read waits 0.05 s.
partial=""
exec {nap}<> <(:)
# Opens the log at its end: the lines in it now are not played.
follow_log() {
  local line
  exec {logfd}< "$log"
  while IFS= read -r line <&"$logfd"; do :; done
  partial=$line
}

# Plays the log's lines not read yet until one with the text $1 (up to 300 s). A line
# that came while the script looked at the screen counts: it has not been read yet.
play_until() {
  local line until=$((SECONDS + 300))
  while :; do
    if IFS= read -r line <&"$logfd"; then
      line=$partial$line partial=""
      line=${line%$'\r'}
      handle "${line:20}"
      [[ "$line" == *"$1"* ]] && return 0
      continue
    fi
    partial+=$line
    [ $SECONDS -gt $until ] && { echo "not logged while playing: $1"; fail=1; return 1; }
    read -r -t 0.05 -u "$nap" _
  done
}

start_program "Hauptschleife" "$tmp/prog/quorbel-d1"

# 1. The menu, once the opening curtain has left it.
wait_open
shot 01-menu
check "the menu is drawn" test "$(convert "$shots/01-menu.png" -format %k info:)" -gt 2

# 2. A new player; the menu's Enter starts the game, which waits at the start button.
start_new_player Anna
word_row
read -r cx cy <<< "$(LC_ALL=C grep -a "  chs_xs=" "$log" | tail -1 | sed 's/.*chs_xs=\([0-9]*\) chs_ys=\([0-9]*\).*/\1 \2/')"
echo "cells ${cx}x$cy"
wait_button
shot 02-start-button
button=$(shot_pixels 02-start-button "$bx" "$by" 1 1)
check "the start button shows ($button)" is_button "$button"
animal_before=$(shot_pixels 02-start-button 100 200 1 1)

# 3. The first word shows in the field: the shot is taken once all its letters stand
# still in the word row (an intro can fly them across it first).
follow_log
wrong_left=1
press_start
logged "Neues Wort: "
shown_word_shot "$shots/03-shown-word.png" && echo "ok: the field shows the word"

# 4. Its first letter falls into the field (a cell step after 2.4 s); then the script
# turns it and drops it on a wrong place.
logged " ok, Zeit="
letter_above() { test "$(not_field 04-falling-letter "$FX" "$FY" "$FW" $((FH - 2 * cy)))" -gt 100; }
shot_until 04-falling-letter letter_above
check "a letter falls above the word row" letter_above

# 5. The wrong word: the correct one shown, a wall row raised; the word comes again.
play_until "Spiele Ton 2"
play_until "Neues Wort: "
wall_row() {
  test "$(not_field 05-wall-row "$FX" $((FY + FH - cy)) $((FW / cx * cx)) "$cy")" -gt $((FW / cx * cx * cy * 3 / 4))
}
# The wall's cells are the blank glyph (cell 0 of the first sheet): every pixel of it
# that is not black shows in the first cell of the bottom row. Shots are taken until the
# row shows it (the wall rises over some frames, slower on a busy machine).
blank_compare() {
  paste -d' ' <(convert "$tmp/prog/charset001/chs01.pcx" -crop "${cx}x$cy+0+0" -depth 8 txt:- | sed 1d |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F) \
    <(shot_pixels 05-wall-row "$FX" $((FY + FH - cy)) "$cx" "$cy") > "$tmp/wall.txt"
  read -r glyph differ <<< "$(awk '
    function v(h, i) { return (index("0123456789ABCDEF", substr(h, i, 1)) - 1) * 16 + index("0123456789ABCDEF", substr(h, i + 1, 1)) - 1 }
    function m(h) { return int(v(h, 2) / 8) " " int(v(h, 4) / 4) " " int(v(h, 6) / 8) }
    $1 != "#000000" { n++; if (m($1) != m($2)) d++ }
    END { print n + 0, d + 0 }' "$tmp/wall.txt")"
  test "$glyph" -gt 100 -a "$differ" -eq 0
}
wall_of_blanks() { wall_row && blank_compare; }
shot_until 05-wall-row wall_of_blanks
blank_compare
check "the bottom row's first cell is the blank glyph ($glyph pixels, $differ differ)" \
  test "$glyph" -gt 100 -a "$differ" -eq 0
check "wall cells across the bottom row" wall_row

# 6. Right words: the wall row goes, the round and the level are passed.
play_until "Level geschafft"
animal_changed() { test "$(shot_pixels 06-level-passed 100 200 1 1)" != "$animal_before"; }
shot_until 06-level-passed animal_changed
animal_after=$(shot_pixels 06-level-passed 100 200 1 1)
check "the animal area changed at the level passed ($animal_before -> $animal_after)" \
  test "$animal_before" != "$animal_after"
logged "Level erh"
logged "Starte Spiel" 2

# 7. The next difficulty, wrong words only: the wall grows to game over, the face.
wrong_left=99
press_start
play_until "Spiele Ton 5"
face() { test "$(not_field 07-face "$FX" "$FY" "$FW" $((FH / 2)))" -gt 2000; }
shot_until 07-face face
check "the face and the wall fill the field" face

# 8. The field scrolls away and the game starts again at the start button, the wall gone.
logged "Starte Spiel" 3
wait_button
shot 08-restart
check "the bottom row is empty again" test "$(not_field 08-restart "$FX" $((FY + FH - cy)) "$FW" "$cy")" -lt 50
button=$(shot_pixels 08-restart "$bx" "$by" 1 1)
check "the start button shows again ($button)" is_button "$button"

# 9. Escape returns to the menu.
focus_window
xdotool key Escape
logged "Spielende"
logged "Zur.ck zum Men"

# 10. Held arrows over a word of 10 letters. The server's auto-repeat comes quick (after
# 0.2 s, 40 a second): many repeats come for each move of the letter (16 frames a cell
# at this speed). Right held half a second, then Left: each time the letter stops within
# one move of the release (the move it makes then, and at most one more), short of the
# word's end. A tap on the field above the word row right after the release turns the
# letter at once (not through the keys' queue): when the turn shows, the program has
# taken the release, and the letter's place then is where it was let go. A hold during
# which the letter landed (a slow machine) is made again on the next letter. The set's
# word file in the data folder gets the word; the menu's Return starts a game with it.
printf 'Bilderbuch\r\n' > "$data/levels001/woerter01.txt"
xset r rate 200 40
# One look at the field above the word row: the falling letter's box (its left and top
# edge from the field's corner) and a checksum of its cell, "x y sum"; empty while no
# letter shows there.
letter_look() {
  import -window root -crop "${FW}x$((FH - 2 * cy))+$((wx + FX))+$((wy + FY))" +repage "$tmp/look.png"
  local box
  box=$(convert "$tmp/look.png" -transparent "$FIELD" -transparent "$SEPARATOR" -format "%@" info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 0
  local lx=${BASH_REMATCH[2]} ly=${BASH_REMATCH[3]}
  echo "$lx $ly $(convert "$tmp/look.png" -crop "${cx}x$cy+$lx+$ly" -depth 8 rgb:- | md5sum | cut -c1-8)"
}
# Looks until the letter stands wholly in the field, sideways at rest: its left edge the
# same in two looks. Sets $at ("x y sum").
letter_rest() {
  local last="" x y
  for _ in $(seq 1 100); do
    at=$(letter_look)
    read -r x y _ <<< "$at"
    [ -n "$x" ] && [ "$y" -gt 0 ] && [ "$x" = "$last" ] && return 0
    last=$x
    sleep 0.3
  done
}
# Holds the arrow key $1 half a second from the letter's rest and taps the field above
# the word row right after the release; sets $from, $turned (the letter's left edge when
# the turn showed) and $rest. False when a new letter came meanwhile.
hold_once() {
  local letters sum
  letters=$(LC_ALL=C grep -ac "InitNextBuchstabe" "$log")
  letter_rest
  read -r from _ sum <<< "$at"
  xdotool keydown "$1"
  sleep 0.5
  xdotool keyup "$1" mousemove --window "$wid" 400 30 click 1
  turned=""
  for _ in $(seq 1 100); do
    at=$(letter_look)
    [ -n "$at" ] && [ "${at##* }" != "$sum" ] && { turned=${at%% *}; break; }
  done
  letter_rest
  rest=${at%% *}
  [ "$(LC_ALL=C grep -ac "InitNextBuchstabe" "$log")" = "$letters" ]
}
# The hold of the arrow key $1 ($2: 1 right, -1 left): the letter moves, and stops at
# most one cell past the cell it was moving to when the turn showed.
hold_arrow() {
  local bound
  for _ in 1 2 3; do
    hold_once "$1" && break
    echo "a new letter came while $1 was held: again"
  done
  echo "$1 held: from $from, turned at ${turned:-?}, rests at $rest"
  [ -n "$turned" ] || { echo "FAILED: the tap after $1 turned no letter"; fail=1; return; }
  if [ "$2" -gt 0 ]; then
    bound=$((from + ((turned - from + cx - 1) / cx + 1) * cx))
    check "$1 held moves the letter" test "$rest" -gt "$from"
    check "$1 held: the letter stops within one move of the release (at most $bound)" test "$rest" -le "$bound"
  else
    bound=$((from - ((from - turned + cx - 1) / cx + 1) * cx))
    check "$1 held moves the letter" test "$rest" -lt "$from"
    check "$1 held: the letter stops within one move of the release (at least $bound)" test "$rest" -ge "$bound"
  fi
}
wait_open
letters=$(next_count " ok, Zeit=")
key_once Return
press_start
logged "Neues Wort: Bilderbuch"
logged " ok, Zeit=" "$letters"
hold_arrow Right 1
hold_arrow Left -1
xdotool key Escape
logged "Spielende" 2
logged "Zur.ck zum Men" 2

# 11. F10 ends the program with code 0.
end_with_f10
end_script 80
