#!/usr/bin/env bash
# quorbel-d1 plays its first word on a real X server (Xvfb, 1280 x 1024, window mode 1,
# real threads) as a user runs it: the data folder the default one of a home folder
# named with a blank, a dot and an umlaut, the fixture program folder with the shipped
# first character set and the fast level set (d1_levelset, each word shown 8 s: time
# enough for a screenshot on a busy machine) under a path with a blank, a comma, a dot
# and an umlaut (xvfb_game.sh, AS_A_USER). "n", a name and Return make a player, which
# the list shows; the pointer left on the start button's place, Return starts the game
# and a tap there (press and release at once, the pointer not moved since the start)
# begins the round once the button shows; the word comes through its intro and is shown
# in the word row of the set's cell height (a screenshot kept in <shots>, checked
# itself) and sinks behind its underscores once its time is out; Escape returns to the
# menu and F10 ends the program with code 0. The log names no picture that failed to
# load.
#   xvfb_d1game.sh <quorbel-d1> <shell_winmode> <shell_gamefolder> <d1_levelset> <source dir> <shots>
set -u
prog=$1 winmode=$2 gamefolder=$3 levelset=$4 source=$5 shots=$6
AS_A_USER=1
. "$source/game/shell/tests/helpers/xvfb_game.sh"
. "$source/game/d1/tests/helpers/xvfb_d1word.sh"
fixture_folder "$gamefolder"
# The shipped first set under both names the settings may give D1's first slot; the
# fast level set at speed 20 with each word shown 8 s, copied into the data folder at
# start-up.
for folder in charset001 charset002; do cp -r "$source/content/shipped/charset001" "$tmp/prog/$folder"; done
cp -r "$source/content/shipped/levels001" "$tmp/prog/levels001"
"$levelset" "$tmp/prog/levels001" 20 8000 || { echo "no level set"; exit 1; }
# The program takes its folder from its own file.
cp "$prog" "$tmp/prog/quorbel-d1"
move_program_folder

start_program "Hauptschleife" "$progdir/quorbel-d1"

# 1. A new player, listed; the pointer on the start button's place, Return starts the
# game.
start_new_player Anna "$bx" "$by"
word_row

# 2. A tap on the start button, once it shows, begins the round.
press_start_at "$bx" "$by" tap_still
logged "Neues Wort: "

# 3. The word is shown in the word row: the screenshot.
shown_word_shot "$shots/shown-word.png"

# 4. The word sinks behind its underscores: its letters leave the row's upper half. (On
# a busy machine the game may already be at its next word when the script looks.)
sunk=0 least=$(word_pixels)
for _ in $(seq 1 300); do
  [ "$(letters_in "$(band)")" -lt "$least" ] && { sunk=1; break; }
  sleep 0.1
done
[ $sunk -eq 1 ] || { echo "the word did not sink"; fail=1; }

# 5. Escape returns to the menu, F10 ends the program with code 0.
press_until Escape "Spielende"
logged "Zur.ck zum Men"
end_with_f10
all_pictures_loaded
end_script
