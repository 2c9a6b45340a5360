#!/usr/bin/env bash
# quorbel-d1 plays its first word on a real X server (Xvfb, 1280 x 1024, window mode 1,
# real threads) over the fixture program folder with the shipped first character set and
# first level set: "n", a name and Return make a player, Return starts the game, a click
# on the start button (once it shows) begins the round, the word comes through its intro
# and is shown in the word row of the set's cell height (a screenshot kept in <shots>,
# taken while the word stands), sinks behind its underscores and waits for its falling
# letters; Escape returns to the menu and F10 ends the program with code 0.
#   xvfb_d1game.sh <quorbel-d1> <shell_winmode> <shell_gamefolder> <source dir> <shots>
set -u
prog=$1 winmode=$2 gamefolder=$3 source=$4 shots=$5
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
LSAN_SUPP=$source/game/shell/tests/helpers/lsan_sdl_threads.supp
. "$source/game/shell/tests/helpers/xvfb_game.sh"
LOGGED_TENTHS=200
"$gamefolder" "$tmp/prog" || { echo "no fixture folder"; exit 1; }
# The shipped first set under both names the settings may give D1's first slot; the
# first level set, copied into the data folder at start-up.
for folder in charset001 charset002; do cp -r "$source/content/shipped/charset001" "$tmp/prog/$folder"; done
cp -r "$source/content/shipped/levels001" "$tmp/prog/levels001"
# The program takes its folder from its own file.
cp "$prog" "$tmp/prog/quorbel-d1"

"$tmp/prog/quorbel-d1" > "$tmp/out.txt" 2>&1 &
pid=$!
logged "Hauptschleife" || { cat "$tmp/out.txt"; kill "$pid"; exit 1; }
find_window || { echo "no window"; cat "$tmp/out.txt"; kill "$pid"; exit 1; }

# 1. A new player, then Return starts the game.
start_new_player Anna

# The word row is the last cell row of the field at (388, 12), 621 x 501; its height is
# the character set's ("  chs_xs=%d chs_ys=%d", 48 for the shipped first set). Letters
# stand in its upper half while the word is shown, underscores only in its lower half.
logged "  chs_xs="
ys=$(LC_ALL=C grep -a "  chs_xs=" "$log" | tail -1 | sed -n 's/.*chs_ys=\([0-9]*\).*/\1/p')
ys=${ys:-48}
rowtop=$((12 + 501 - ys)) half=$((ys / 2))
band() { pixels 388 "$rowtop" 621 "$half"; }
letters_in() { grep -vc -e "#106010" -e "#C0C0C0" <<< "$1"; }
letters() { letters_in "$(band)"; }

# 2. The start button (300 x 100 in the middle of the field), clicked once it shows,
# begins the round.
bx=$((388 + (621 - 300) / 2 + 150)) by=$((12 + (501 - 100) / 2 + 50))
press_start_at "$bx" "$by"
logged "Neues Wort: "

# 3. The word is shown in the word row (the level shows it 3 s): letters there that
# stay put from one look to the next (an intro moves them every frame). The
# screenshot is taken then.
stood=0 before=""
for _ in $(seq 1 300); do
  now=$(band)
  if [ "$(letters_in "$now")" -gt 200 ] && [ "$now" = "$before" ]; then stood=1; break; fi
  before=$now
  sleep 0.1
done
mkdir -p "$shots"
shot=$shots/shown-word.png
import -window root -crop "1024x768+$wx+$wy" "$shot"
[ $stood -eq 1 ] || { echo "no word stood in the word row ($(letters_in "$now") letter pixels)"; fail=1; }
shot_letters=$(convert "$shot" +repage -crop "621x${half}+388+$rowtop" -depth 8 txt:- | sed 1d |
  sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F | grep -vc -e "#106010" -e "#C0C0C0")
[ "${shot_letters:-0}" -gt 200 ] || { echo "the screenshot shows no letters ($shot_letters)"; fail=1; }
echo "screenshot: $shot"

# 4. The word sinks behind its underscores, which stand 100 logic ticks (1 s) before the
# falling-letter phase, which draws nothing more: the row's upper half stays empty.
gone=0
for _ in $(seq 1 300); do
  [ "$(letters)" -eq 0 ] && { gone=1; break; }
  sleep 0.1
done
[ $gone -eq 1 ] || { echo "the word did not sink"; fail=1; }
sleep 2
[ "$(letters)" -eq 0 ] || { echo "letters in the word row after the sink"; fail=1; }
[ "$(grep -ac "Neues Wort: " "$log")" -eq 1 ] || { echo "not one word"; fail=1; }

# 5. Escape returns to the menu, F10 ends the program with code 0.
press_until Escape "Spielende"
logged "Zur.ck zum Men"
focus_window
end_with_f10
[ $fail -eq 0 ] || { tail -60 "$log" | iconv -f CP1252 -t UTF-8; cat "$tmp/out.txt"; }
exit $fail
