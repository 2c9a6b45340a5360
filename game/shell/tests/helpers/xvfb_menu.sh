#!/usr/bin/env bash
# quorbel-d1's main menu on a real X server (Xvfb, 1280 x 1024, window mode 1, real
# threads) over the fixture program folder: the menu's pixels, the rotor turning after
# "r" (a run started for testing: "-testkeys"), a new player made through the "name-neu" button
# with a German keymap, a name with a letter the game cannot write refused with the reason,
# a name that shares the first player's folder name made in a folder of its own, Return
# held in the question box and in the new-player box acting once, three quick Up and
# three quick wheel notches moving the list three rows, a last new player through "n"
# with F10 pressed right after the box.
#   xvfb_menu.sh <quorbel-d1> <shell_winmode> <shell_gamefolder>
set -u
prog=$1 winmode=$2 gamefolder=$3

. "$(dirname "$0")/xvfb_game.sh"
fixture_folder "$gamefolder"
# The program takes its folder from its own file.
# The shipped first character set under both names the settings may give D1's first
# slot: a start of the game gets as far as the level set (step 6).
shipped=$(dirname "$0")/../../../../content/shipped
for folder in charset001 charset002; do cp -r "$shipped/charset001" "$tmp/prog/$folder"; done
cp "$prog" "$tmp/prog/quorbel-d1"
setxkbmap de 2>/dev/null || echo "no German keymap"

start_program "Hauptschleife" "$tmp/prog/quorbel-d1" -testkeys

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

# 3. "name-neu" (620, 245) clicked as a hand does, "Jürgen" typed at once and Return: a
# listed, selected first row.
click 700 265
xdotool type "J"
xdotool type --delay 300 "ü"   # (see "ş" below)
xdotool type "rgen"
xdotool key Return
logged "Neuen Namen eingeben"
logged "Name angelegt"
ok=0
for _ in $(seq 1 50); do
  c=$(colour 700 330)
  [ -n "$c" ] && [ "$c" != "$row0" ] && { ok=1; break; }
  sleep 0.2
done
[ $ok -eq 1 ] || { echo "the first row is still background"; fail=1; }
[ "$(cat "$data/data-d1/j_rgen/name.txt" 2>/dev/null | iconv -f CP1252 -t UTF-8)" = "Jürgen" ] ||
  { echo "name.txt: $(cat "$data/data-d1/j_rgen/name.txt" 2>/dev/null | od -c | head -2), players: $(ls "$data/data-d1" | tr '\n' ' ')"; fail=1; }

# 4. A name with a letter the game cannot write ("Ayşe": it is typed as '?') is refused
# with a box that says why; "Jörgen", whose folder name is Jürgen's, gets its own. Every
# key is typed right after the one before: the box takes the Return typed as it opens,
# the name dialog the keys typed as the box closes.
# (xdotool types a letter the server's map lacks, as "ş", through a key it maps for the
# moment and maps back after its delay: typed as fast as the rest, the program may read
# the key after the map went back. A hand that has the key does not meet this.)
xdotool key n type "Ay"
xdotool type --delay 300 "ş"
xdotool type "e"
xdotool key Return
logged "Ung.ltiger Name: Ay?e"
xdotool key Return BackSpace BackSpace BackSpace BackSpace
xdotool type "J"
xdotool type --delay 300 "ö"
xdotool type "rgen"
xdotool key Return
logged "Name angelegt: J.rgen" 2   # (Jürgen's line is the first)
[ "$(cat "$data/data-d1/j_rgen_2/name.txt" 2>/dev/null | iconv -f CP1252 -t UTF-8)" = "Jörgen" ] ||
  { echo "j_rgen_2/name.txt: $(cat "$data/data-d1/j_rgen_2/name.txt" 2>/dev/null | od -c | head -2)"; fail=1; }

# 5. A key held in a box acts once, with the server's auto-repeat on: "l" and Return held
# (its repeats come on 0.66 s after the press) answer the question "Nein" once; "n",
# "Carla" and Return held make Carla once. Neither its repeats nor its release reach the
# menu, where Return starts the selected player's game: "r" typed behind them (the
# rotor) is logged, and no start before it. (Holding the key is the hand's: the wait
# for the answer, then 1.5 s, and it is let go.)
xset q | grep -q "auto repeat: *on" ||
  { echo "the server's auto-repeat is off: $(xset q | grep -i 'auto repeat:')"; fail=1; }
hold_return() { xdotool keydown Return; logged "$1"; sleep 1.5; xdotool keyup Return; }
xdotool key l
hold_return "J.rgen sollte DOCH NICHT"
xdotool key n type Carla
hold_return "Name angelegt: Carla"
rotor=$(next_count "Rotor a")
xdotool key r
logged "Rotor a" "$rotor"
[ "$(LC_ALL=C grep -ac "[0-9] Laden" "$log")" = 0 ] || { echo "a held Return started a game"; fail=1; }
[ "$(LC_ALL=C grep -ac "Name angelegt: Carla" "$log")" = 1 ] || { echo "Carla made more than once"; fail=1; }

# 6. Every key and wheel notch moves the list one row, typed as quickly as a tool types:
# with Carla, Jörgen, Jürgen and Zora listed and Zora selected (the new player), Up three
# times and Return start Carla (the fixture folder has not her level set: the start
# fails, and its box is answered); back in the menu, three notches down and "l" ask about
# Zora again (Escape: "Nein").
xdotool key n type Zora
xdotool key Return
logged "Name angelegt: Zora"
xdotool key --delay 0 Up Up Up Return
logged "Starte Spiel f"
started=$(LC_ALL=C grep -a "Starte Spiel f" "$log" | tail -1 | iconv -f CP1252 -t UTF-8)
[[ "$started" == *"für Carla"* ]] || { echo "Up three times started: $started"; fail=1; }
logged "Start fehlgeschlagen"
xdotool key Return
wait_open
xdotool mousemove --window "$wid" 500 400 click --repeat 3 --delay 0 5 key --delay 0 l Escape
logged "sollte DOCH NICHT" 2
LC_ALL=C grep -aq "Zora sollte DOCH NICHT" "$log" ||
  { echo "three notches down and l asked: $(LC_ALL=C grep -a "DOCH NICHT" "$log" | tail -1)"; fail=1; }

# 7. "n", "Bert" and Return, and at once F10: the box makes the player, F10 ends the
# program with code 0.
xdotool key n type Bert
xdotool key Return F10
ended_with_0 "F10 right after the new-player box"
LC_ALL=C grep -aq "Name angelegt: Bert" "$log" || { echo "Bert not made"; fail=1; }
end_script
