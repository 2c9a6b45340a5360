# D1's word row on an X server, for the scripts that play D1's first word (sourced after
# xvfb_game.sh, once the game has started). The word row is the last cell row of the
# field at (388, 12), 621 x 501; its height is the character set's ("  chs_xs=%d
# chs_ys=%d", 48 for the shipped first set). Letters stand in its upper half while the
# word is shown, underscores only in its lower half. The start button (300 x 100) stands
# in the middle of the field, at ($bx, $by).
bx=$((388 + (621 - 300) / 2 + 150)) by=$((12 + (501 - 100) / 2 + 50))

# Reads the cell height from the log; sets $rowtop and $half.
word_row() {
  local ys
  logged "  chs_xs="
  ys=$(LC_ALL=C grep -a "  chs_xs=" "$log" | tail -1 | sed -n 's/.*chs_ys=\([0-9]*\).*/\1/p')
  ys=${ys:-48}
  rowtop=$((12 + 501 - ys)) half=$((ys / 2))
}
# The pixels of a list of the word row's upper half (one a line) that are neither the
# field nor the separator line.
letters_in() { grep -vc -e "#106010" -e "#C0C0C0" <<< "$1"; }

# The least count of such pixels while the word stands in the row: four fifths of its
# letters' cells' upper halves (one letter fallen into the row later has far fewer).
word_pixels() {
  local LC_ALL=C w
  w=$(grep -a "Neues Wort: " "$log" | tail -1 | tr -d '\r' | sed 's/.*Neues Wort: //')
  echo $((${#w} * 2 * half * half * 4 / 5))
}
# The word row's upper half now, one pixel a line.
band() { pixels 388 "$rowtop" 621 "$half"; }

# Takes the screenshot $1 of the window until it shows the first word in the word row
# (up to 60 s; the level shows it some seconds): its letters there, read from that
# screenshot (an intro's letters on their way fill far less of the row's upper half).
# Each screenshot is checked itself: a look before it could find a word that has sunk
# when the screenshot comes.
shown_word_shot() {
  local stood=0 now=0 least until=$((SECONDS + 60))
  least=$(word_pixels)
  mkdir -p "$(dirname "$1")"
  while [ $SECONDS -le $until ]; do
    [ "$(LC_ALL=C grep -ac "Neues Wort: " "$log")" -eq 1 ] || break
    import -window root -crop "1024x768+$wx+$wy" +repage "$1"
    now=$(convert "$1" -crop "621x${half}+388+$rowtop" -depth 8 txt:- | sed 1d |
      grep -vic -e "#106010" -e "#C0C0C0")
    [ "$now" -ge "$least" ] && { stood=1; break; }
    sleep 0.05
  done
  echo "screenshot: $1"
  [ $stood -eq 1 ] || { echo "the first word did not stand in the word row ($now of $least pixels)"; fail=1; return 1; }
}
