#!/usr/bin/env bash
# quorbel-d1's options dialog on a real X server (Xvfb, 1280 x 1024, window mode 1, real
# threads) over the fixture program folder: "-goptions" opens the window "Quorbel-D1
# Optionen" of 950 x 650 over the menu; tab 6 (clicked where the built-in fonts put it)
# finds the stand-in stick (VEXA_VOLUMES_ROOT) and shows the green line, the copy of the
# one player fills the stick and shows "USB-Stick erstellt." in green; on tab 4 "Farben
# ändern" with red and blue chosen runs typeforge (the program folder holds it and the
# shipped letter sheets), and the preview shows the own letters in those colours; Escape
# closes the dialog, F10 ends the program.
#   xvfb_options.sh <quorbel-d1> <shell_winmode> <shell_gamefolder> <typeforge> <charsets>
set -u
prog=$1 winmode=$2 gamefolder=$3 typeforge=$4 charsets=$5
. "$(dirname "$0")/xvfb_game.sh"
fixture_folder "$gamefolder"
cp "$prog" "$tmp/prog/quorbel-d1"
cp "$typeforge" "$tmp/prog/typeforge"
cp -r "$charsets/charset001" "$charsets/charset002" "$tmp/prog/"
printf '#!/bin/sh\n' > "$tmp/prog/start.sh"
mkdir -p "$tmp/volumes/QUORBEL-T" "$data/data-d1/anna"
printf 'Anna' > "$data/data-d1/anna/name.txt"
export VEXA_VOLUMES_ROOT=$tmp/volumes

# Waits up to 10 s for pixels of a colour in a rectangle.
shows() {
  for _ in $(seq 1 50); do
    [ "$(dialog_count "$@")" -gt 0 ] && return 0
    sleep 0.2
  done
  return 1
}

start_program "Optionen ge.ffnet" "$tmp/prog/quorbel-d1" -goptions
main=$wid

# The dialog's own window, 950 x 650.
if find_dialog "Quorbel-D1 Optionen" 950x650; then
  wid=$dialog
  focus_window
  xdotool mousemove --window "$dialog" 533 17 click 1     # "Quorbel-PRO"
  shows 350 100 400 40 "#00C000" || { echo "no green stick line"; fail=1; }
  xdotool mousemove --window "$dialog" 40 118 click 1     # Anna
  xdotool mousemove --window "$dialog" 575 197 click 1    # btCopy, at once
  logged "auswerfen"
  shows 350 228 200 30 "#00C000" || { echo "no green result"; fail=1; }
  [ -f "$tmp/volumes/QUORBEL-T/quorbel_dateien/data-d1/spieler/name.txt" ] || { echo "no player on the stick"; fail=1; }
  [ -f "$tmp/volumes/QUORBEL-T/quorbel_dateien/portable.txt" ] || { echo "no portable mark"; fail=1; }

  # Own colours: the two boxes answered with Return, the choosers with typed colours,
  # all typed at once after the click: each box takes what is typed after it opens.
  tab=$(dialog_pixels 650 90 200 30 | md5sum)
  xdotool mousemove --window "$dialog" 355 17 click 1     # "Zeichensatz & Farbe"
  for _ in $(seq 1 100); do                                # its page, with btChangeColor
    [ "$(dialog_pixels 650 90 200 30 | md5sum)" != "$tab" ] && break
    sleep 0.2
  done
  xdotool mousemove --window "$dialog" 750 101 click 1    # btChangeColor
  xdotool key Return type FF0000
  xdotool key Return Return type 0000FF
  xdotool key Return
  logged "Erzeuge Zeichensatz"
  ok=0
  for _ in $(seq 1 100); do
    dialog=$(xdotool search --all --pid "$pid" --name "^Quorbel-D1 Optionen$" 2>/dev/null | head -1)
    if [ -n "$dialog" ] && [ "$(dialog_count 10 206 400 66 "#FF0000")" -gt 100 ] && [ "$(dialog_count 10 206 400 66 "#0000FF")" -gt 100 ]; then
      ok=1; break
    fi
    sleep 0.2
  done
  [ $ok -eq 1 ] || { echo "no red and blue letters in the preview"; fail=1; }
  [ -f "$data/typeforge-d1/c1n.pcx" ] || { echo "no own letter sheet"; fail=1; }
  wid=$dialog
  focus_window
  xdotool key Escape
  logged "Optionen geschlossen"
fi

wid=$main
end_with_f10
end_script
