#!/usr/bin/env bash
# The tools on a real X server (Xvfb), as an administrator tries them on copies of the
# program folder (xvfb_game.sh, AS_A_USER: a desktop's HOME, no XDG_* variable):
#  1. the stop tool ends the real game of a portable copy ("portable.txt" beside the
#     programs: the data folder is the program folder) and of a network installation
#     ("netsetup.ini" names a shared folder: the data folder is its "quorbel4_appdata"),
#     both started on the display and stopped from a terminal without one;
#  2. in a program folder whose name has letters outside Windows-1252 (Polish, Turkish,
#     Cyrillic) the game, the launcher, the stop tool and the bug-report tool each show
#     the desktop's own message box, titled "Quorbel", and print the folder's name in
#     UTF-8; Return closes the box and the program ends with 1, and so does a logout
#     (SIGTERM) while the box is open, the box gone with it. The same for a HOME of such
#     a name.
#  3. a display that does not answer (DISPLAY names a server that is not there): every
#     program ends at once with 1 and one line that says so.
# Screenshots go to the shots folder.
#   xvfb_tools.sh <dist folder> <shell_winmode> <source dir> <shots folder>
set -u
dist=$(cd "$1" && pwd) winmode=$2 source=$3 shots=$4
AS_A_USER=1 LOGGED_TENTHS=300
. "$source/game/shell/tests/helpers/xvfb_game.sh"
mkdir -p "$shots"
out=$tmp/out.txt

# 1. The stop tool against a portable copy and a network folder.
stop_game_in() {  # $1: what, $2: the data folder
  start_program "Hauptschleife" "$progdir/quorbel-d1"
  [ -e "$2/running" ] || failed "$1: no running file in $2"
  ( unset DISPLAY VEXA_BACKEND; "$progdir/stopquorbel" ) >> "$out" 2>&1 || failed "$1: stopquorbel: exit code $?"
  ended_with_0 "$1: the stop tool"
  logged "Stopdatei gefunden"
  for left in "$2"/running "$2"/running-* "$2"/stop "$2"/stop-*; do
    [ -e "$left" ] && failed "$1: $(basename "$left") left"
  done
  [ -e "$data/stop" ] && failed "$1: a stop file in the default data folder"
}
failed() { echo "$*"; fail=1; }

cp -r "$dist" "$progdir"
touch "$progdir/portable.txt"
stop_game_in "portable copy" "$progdir"
rm "$progdir/portable.txt"
share="$tmp/Netz, Klassen 5.a"
mkdir -p "$share"
printf '%s' "$share" > "$progdir/netsetup.ini"
stop_game_in "network folder" "$share/quorbel4_appdata"
rm "$progdir/netsetup.ini"

# 2. Folder names outside Windows-1252: the desktop's box names the folder.
# The desktop's box ("Quorbel": SDL's own X window, which names no process) in $box, once
# it is there, while the program $1 runs; "" when none came.
await_box() {
  box=""
  for _ in $(seq 1 300); do
    box=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Quorbel": .*/\1/p' | head -1)
    [ -n "$box" ] && return
    kill -0 "$1" 2>/dev/null || return
    sleep 0.1
  done
}
box_says() {  # $1: what, $2: the folder's name as it must be printed, then the program and its arguments
  local what=$1 name=$2
  shift 2
  "$@" > "$out" 2>&1 &
  local p=$!
  await_box $p
  if [ -z "$box" ]; then
    failed "$what: no message box"; cat "$out"; kill $p 2>/dev/null; return
  fi
  import -window "$box" "$shots/$(echo "$what" | tr ' ' '_').png"
  # SDL's own box takes keys only once the display gives it the keyboard, which a
  # desktop's window manager does as it opens; here the script gives it (synchronously,
  # then Return), again while the box stays.
  for _ in $(seq 1 10); do
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    for _ in $(seq 1 20); do
      kill -0 $p 2>/dev/null || break 2
      sleep 0.1
    done
  done
  wait_end $p
  [ "$ended" = "1" ] || failed "$what: exit code ${ended:-none}"
  grep -qF "$name" "$out" || { failed "$what: the folder is not named"; cat "$out"; }
}
odd="$tmp/Łódź Öğrenci Школа"
mv "$progdir" "$odd"
for program in quorbel-d1 quorbel-d stopquorbel fehlerbericht; do
  box_says "program folder, $program" "$odd" "$odd/$program"
done
# A logout (SIGTERM) while the box is open ends the box and the program, with 1.
for program in quorbel-d1 quorbel-d stopquorbel fehlerbericht; do
  "$odd/$program" > "$out" 2>&1 &
  p=$!
  await_box $p
  [ -n "$box" ] || { failed "$program: no message box before the signal"; cat "$out"; }
  kill -TERM $p
  wait_end $p
  [ "$ended" = "1" ] || failed "$program: SIGTERM with the box open: exit code ${ended:-none}"
  xwininfo -root -tree | grep -q '"Quorbel": ' && failed "$program: the box stayed after SIGTERM"
done
mv "$odd" "$progdir"
odd_home="$tmp/Şükrü"
mkdir -p "$odd_home"
for program in quorbel-d1 fehlerbericht; do
  HOME=$odd_home box_says "home, $program" "$odd_home" "$progdir/$program"
done

# 3. A display that does not answer.
for program in quorbel-d1 quorbel-d stopquorbel fehlerbericht quorbel_crashreport; do
  ( export DISPLAY=:97; unset VEXA_BACKEND; timeout 60 "$progdir/$program" ) > "$out" 2>&1
  rc=$?
  [ $rc -eq 1 ] || failed "$program on a display that does not answer: exit code $rc"
  [ "$(wc -l < "$out")" -eq 1 ] && grep -q "^$program: no display: " "$out" ||
    { failed "$program on a display that does not answer says:"; cat "$out"; }
done

end_script
