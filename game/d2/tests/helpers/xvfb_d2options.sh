#!/usr/bin/env bash
# quorbel-d2's options dialog on a real X server (Xvfb, 1280 x 1024, window mode 1, real
# threads) over the fixture program folder with the shipped letter sheets: "-goptions"
# opens the window "Quorbel-D2 Optionen" of 980 x 650 over the menu; a click on tab 4
# ("Zeichensatz & Farbe", where the built-in fonts put it) shows the two charset lists,
# each with its preview strip (green with the sheet's letters) below it; before that, tab
# 1 ("Grafik & Farben") previews the menu colour set with D2's own menu. Screenshots of
# the dialog go to <shots>. Escape closes the dialog, F10 ends the program.
#   xvfb_d2options.sh <quorbel-d2> <shell_winmode> <shell_gamefolder> <source dir> <shots>
set -u
prog=$1 winmode=$2 gamefolder=$3 source=$4 shots=$5
WINDOW_TITLE=Quorbel-D2
. "$source/game/shell/tests/helpers/xvfb_game.sh"
fixture_folder "$gamefolder"
for folder in charset002 charset003 graphic_game003 graphic_menu001; do
  rm -rf "${tmp:?}/prog/$folder"
  cp -r "$source/content/shipped/$folder" "$tmp/prog/$folder"
done
cp "$prog" "$tmp/prog/quorbel-d2"
fresh_shots

start_program "Hauptschleife" "$tmp/prog/quorbel-d2" -goptions
main=$wid
if find_dialog "Quorbel-D2 Optionen" 980x650; then
  wid=$dialog
  focus_window
  xdotool mousemove --window "$dialog" 120 17 click 1     # "Grafik & Farben"
  # The menu colour set's preview is D2's own menu (its thumbnail-d2.pcx, above the foot
  # at 300, 414), not D1's.
  convert "$tmp/prog/graphic_menu001/thumbnail-d2.pcx" -crop 256x180+0+0 +repage "$tmp/menu-d2.png"
  n=x
  for _ in $(seq 1 50); do
    import -window "$dialog" -crop 256x180+300+414 +repage "$tmp/preview.png"
    n=$(compare -metric AE "$tmp/preview.png" "$tmp/menu-d2.png" null: 2>&1 | cut -d' ' -f1)
    [ "$n" = "0" ] && break
    sleep 0.2
  done
  [ "$n" = "0" ] || { echo "the menu preview is not D2's menu: $n pixels differ"; fail=1; }
  dialog_shot d2-options-colours
  xdotool mousemove --window "$dialog" 414 17 click 1     # "Zeichensatz & Farbe"
  ok=0
  for _ in $(seq 1 100); do
    if [ "$(dialog_count 10 206 600 20 "#A2D043")" -gt 100 ] && [ "$(dialog_count 10 446 600 20 "#A2D043")" -gt 100 ]; then
      ok=1; break
    fi
    sleep 0.2
  done
  [ $ok -eq 1 ] || { echo "not both previews"; fail=1; }
  dialog_shot d2-options-charsets
  xdotool key Escape
  await_gone "$dialog"
fi

wid=$main
end_with_f10
end_script
