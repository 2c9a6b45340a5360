#!/usr/bin/env bash
# The level editor in quorbel-d1's options window on a real X server (Xvfb, 1280 x 1024,
# window mode 1, real threads) over the fixture program folder with the shipped template
# and level set: a click on the tab "Leveleditor", its sub-tab "Wörter" and "Neues
# Stufenset", a typed name, words typed into the editor and a click on level 2 write the
# new set's "woerter01.txt", and a box names the word the game cannot show ("Kinder's");
# a click beside the set chooser's open list chooses no set; "Aus Datei laden" opens the file dialog "Datei öffnen..."; the sub-tab "Test" shows its
# 36 buttons, each in its colour. Then a second run, killed with SIGTERM while a typed word
# is in the editor: the word is saved and the program ends cleanly. With SCREENSHOTS set,
# the window is saved there as 01-words.png, 03-settings.png (the sub-tab "Einstellungen")
# and 02-test.png, the box as 04-unshowable.png and the file dialog as 05-file-dialog.png.
#   xvfb_leveleditor.sh <quorbel-d1> <shell_winmode> <shell_gamefolder> <shipped content>
set -u
prog=$1 winmode=$2 gamefolder=$3 shipped=$4
. "$(dirname "$0")/../../tests/helpers/xvfb_game.sh"
fixture_folder "$gamefolder"
cp "$prog" "$tmp/prog/quorbel-d1"
cp -r "$shipped/defaultlevel-d1" "$shipped/levels001" "$tmp/prog/"

# A click into the dialog; the next action follows at once.
click() { xdotool mousemove --window "$dialog" "$1" "$2" click 1; }
# With SCREENSHOTS set: the dialog saved there once it looks the same in two looks one
# after the other (what was typed has reached it).
shot() {
  [ -n "${SCREENSHOTS:-}" ] || return 0
  local last="" now
  for _ in $(seq 1 50); do
    now=$("$X11_LOOK" -s -w "$dialog")
    [ -n "$now" ] && [ "$now" = "$last" ] && break
    last=$now
    sleep 0.2
  done
  import -window "$dialog" "$SCREENSHOTS/$1"
}

start_program "Optionen ge.ffnet" "$tmp/prog/quorbel-d1" -goptions
main=$wid
if find_dialog "Quorbel-D1 Optionen"; then
  wid=$dialog
  focus_window
  click 455 17                        # "Leveleditor"
  logged "Lock Leveleditor"
  click 110 49                        # "Wörter"
  logged "LE: Lade W"
  click 442 83                        # "Neues Stufenset": its name typed into the box at once
  xdotool type "Klasse 3, Diktat"
  xdotool key Return
  logged "Neues Spielstufenset anlegen"
  click 454 369                       # "Alle Wörter löschen"
  click 225 300                       # into the editor
  xdotool type "Igel"
  xdotool key Return
  xdotool type "Dachs"
  xdotool key Return
  xdotool type "Kinder's"
  shot 01-words.png
  # Level 2 saves the words: a box names the one the game cannot show (no glyph for
  # the apostrophe); Return closes it.
  before=$(visible_windows)
  click 553 129                       # level 2
  logged "kann das Spiel nicht zeigen"
  if await_window "$before"; then
    box=$newwin
    [ -n "${SCREENSHOTS:-}" ] && import -window "$box" "$SCREENSHOTS/04-unshowable.png"
  fi
  xdotool key Return
  [ -n "${box:-}" ] && await_gone "$box"
  logged "Stufe 2"
  words=$(tr -s '\r\n' '  ' < "$data/levels500/woerter01.txt" 2>/dev/null | sed 's/ *$//')
  [ "$words" = "Igel Dachs Kinder's" ] || { echo "levels500/woerter01.txt: '$words'"; fail=1; }

  # The set chooser's list opened, and a hand's click beside it at the height of its
  # first set: the list closes and nothing is chosen (a choice saves the words and loads
  # the set again at level 1). The file dialog below comes after it.
  loads=$(LC_ALL=C grep -ac "LE: Lade W" "$log")
  click 230 85                        # the set chooser
  xdotool mousemove --window "$dialog" 420 106 mousedown 1
  sleep 0.2
  xdotool mouseup 1

  # "Aus Datei laden" opens the library's file dialog in German; "Abbrechen" leaves it.
  before=$(visible_windows)
  click 162 563                       # "Aus Datei laden"
  if await_window "$before"; then
    filedialog=$newwin
    name=$(xdotool getwindowname "$filedialog")
    [ "$name" = "Datei öffnen..." ] || { echo "file dialog: '$name'"; fail=1; }
    [ -n "${SCREENSHOTS:-}" ] && import -window "$filedialog" "$SCREENSHOTS/05-file-dialog.png"
    xdotool mousemove --window "$filedialog" 400 328 click 1   # "Abbrechen"
    await_gone "$filedialog"
  fi
  grep -qx "Klasse 3, Diktat" "$data/levels500/_name.txt" 2>/dev/null || { echo "no name of the new set"; fail=1; }
  [ "$(LC_ALL=C grep -ac "LE: Lade W" "$log")" = "$loads" ] || { echo "a click beside the set list chose a set"; fail=1; }

  click 196 49                        # "Einstellungen"
  logged "LE: Speichere W"
  logged "LE: Lade Leveleinstellungen"
  dialog_still
  shot 03-settings.png

  click 281 49                        # "Test"
  logged "LE: Speichere Leveleinstellungen"
  # Level i, difficulty j at (220 j + 80, 30 i + 150) of the page (unscrolled: the window),
  # 150 x 20, in red 20 i - 20 / 20 i / 20 i + 30 (at most 255), green 160, blue 0: most
  # of the face but the label; looked at until all show (up to 20 s).
  for _ in $(seq 1 100); do
    missing=""
    for i in $(seq 1 12); do
      for j in 1 2 3; do
        red=$(( j == 1 ? 20 * i - 20 : j == 2 ? 20 * i : 20 * i + 30 ))
        [ $red -gt 255 ] && red=255
        want=$(printf '#%02X%02X00' $red 160)
        n=$(dialog_count $((220 * j + 80)) $((30 * i + 150)) 150 20 "$want")
        [ "$n" -gt 2000 ] || missing="$missing $i/$j($n)"
      done
    done
    [ -z "$missing" ] && break
    sleep 0.2
  done
  shot 02-test.png
  [ -z "$missing" ] || { echo "test buttons without their colour:$missing"; fail=1; }
  xdotool key Escape
  logged "Optionen geschlossen"
fi

wid=$main
end_with_f10

# A logout while the teacher types: SIGTERM ends the program as its close box does. The
# word is in the chosen set's file (the first set, levels001), the editor's lock and
# "running" are gone, and the log ends with "exit".
START_COUNT=$(next_count "Optionen ge.ffnet") start_program "Optionen ge.ffnet" "$tmp/prog/quorbel-d1" -goptions
if find_dialog "Quorbel-D1 Optionen"; then
  wid=$dialog
  focus_window
  want=$(next_count "Lock Leveleditor")
  click 455 17 1                      # "Leveleditor"
  logged "Lock Leveleditor" "$want"
  want=$(next_count "LE: Lade W")
  click 110 49 1                      # "Wörter"
  logged "LE: Lade W" "$want"
  click 454 369                       # "Alle Wörter löschen"
  click 225 300                       # into the editor
  xdotool type --delay 50 "Igel"
  kill -TERM "$pid"
  ended_with_0 "SIGTERM"
  words=$(tr -s '\r\n' '  ' < "$data/levels001/woerter01.txt" 2>/dev/null | sed 's/ *$//')
  [ "$words" = "Igel" ] || { echo "levels001/woerter01.txt after SIGTERM: '$words'"; fail=1; }
  [ ! -e "$data/le-d_lock" ] || { echo "the editor's lock stays"; fail=1; }
  [ ! -e "$data/running" ] || { echo "running stays"; fail=1; }
  last=$(tr -d '\r' < "$log" | tail -1)
  [ "${last: -4}" = "exit" ] || { echo "the log ends: $last"; fail=1; }
fi
end_script
