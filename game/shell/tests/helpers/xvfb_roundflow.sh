#!/usr/bin/env bash
# The stand-in edition's game screen on a real X server (Xvfb, 1280 x 1024, window mode
# 1, real threads): the menu starts a game, a click on the start button turns its area
# to the field, which stands until a click in the field ends the round's first word (the
# words are done at once, the round's field would stand a moment only); two rounds pass
# the level, Escape returns to the menu and F10 ends the program with code 0.
#   xvfb_roundflow.sh <shell_roundhelper> <shell_winmode> <shell_gamefolder>
set -u
helper=$1 winmode=$2 gamefolder=$3

. "$(dirname "$0")/xvfb_game.sh"
fixture_folder "$gamefolder"
cat > "$tmp/scenario.txt" <<END
programdir $tmp/prog
menu
at 100 level 3 2 300 250 1
at 150 startgame Anna anna 1 1 1
END

# Waits up to 20 s until the pixel has one of the colours.
shows() {
  local x=$1 y=$2 c="" until=$((SECONDS + 20))
  shift 2
  while [ $SECONDS -lt $until ]; do
    c=$(colour "$x" "$y")
    for want in "$@"; do [ "$c" = "$want" ] && return 0; done
    sleep 0.1
  done
  echo "($x, $y) is $c, not $*"; fail=1; return 1
}

export GAME_SCENARIO=$tmp/scenario.txt
start_program "Hauptschleife" "$helper"

# The start button (300 x 100 in the middle of the field at (388, 12), 621 x 501), then
# the field where it was.
bx=$((388 + (621 - 300) / 2 + 150)) by=$((12 + (501 - 100) / 2 + 50))
# The curtain has opened once the title's corner shows.
shows 5 5 "#405060"
for round in 1 2; do
  shows "$bx" "$by" "#E0E000" "#D0D000" || break
  click "$bx" "$by"
  logged "Start gedr" "$round" || break
  shows "$bx" "$by" "#106010" || break
  click 500 100
  logged "SaveStatistic" "$round" || break
done
logged "Level geschafft"
logged "Level erh"
shows 100 200 "#FFD700"   # the success picture in the animal area
focus_window
xdotool key Escape
logged "Zur.ck zum Men"
end_with_f10
[ "$(grep -c "^250,250," "$data/data-d1/anna/times.txt" 2>/dev/null)" -eq 2 ] || { echo "times.txt"; fail=1; }
[ $fail -eq 0 ] || { tail -60 "$log"; cat "$tmp/out.txt"; }
exit $fail
