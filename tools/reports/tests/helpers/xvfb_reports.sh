#!/usr/bin/env bash
# The crash reporter and the bug-report tool on a real X server (Xvfb), mailing to a
# local SMTP peer (aiosmtpd), over a fixture settings folder:
# - quorbel_crashreport -code=11: the window "QUORBEL Crash Report" (700 x 430, c0c0ff);
#   an address is typed; "save" answers the file dialog (the file holds the report and
#   the game's log); "mail" sends it to crashto (the typed address first) and ends it.
# - fehlerbericht while a game runs: the game ends; the form is filled in and mailed to
#   bugto; in a second run it is saved and opened (a stand-in xdg-open on PATH records
#   the file).
# Where the controls lie comes from the pages laid out headless (report_layout). The
# looks at the windows run x11_look (game/shell/tests/helpers/x11look.c), whose path CTest
# gives as X11_LOOK.
# Screenshots of the windows go to the shots folder, named in the output.
#   xvfb_reports.sh <dist folder> <report_layout> <game stand-in> <smtp_peer.py> <shots folder>
set -u
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
dist=$(cd "$1" && pwd) layout=$2 standin=$3 peer=$4 shots=$5
. "$(dirname "$0")/../../../../vexa/gui/tests/helpers/xvfb_common.sh"
[ -x "${X11_LOOK:-}" ] || { echo "X11_LOOK names no x11_look program"; exit 1; }
export VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy TZ=UTC
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill $p 2>/dev/null; done; exec 3>&-; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/xdg
settings=$XDG_DATA_HOME/quorbel4 prog=$work/prog mails=$work/mails
mkdir -p "$settings/log" "$prog" "$mails" "$work/bin" "$shots"
cp "$dist/quorbel_crashreport" "$dist/fehlerbericht" "$dist/stopquorbel" "$prog/"
cp "$standin" "$prog/quorbel-d1"
out=$work/out.txt
fail=0
failed() { echo "$*"; fail=1; }
give_up() { echo "$*"; cat "$out"; exit 1; }

# The game's log in the settings folder: two runs, the last is the bug report's tail.
printf '##### Start #####\r\nalt\r\n##### Start #####\r\nWort: Haus\r\n !!!EXCEPTION: b @ 10\r\n' \
  > "$settings/log/quorbel_log.txt"

# The SMTP peer runs while its standard input (descriptor 3) stays open.
mkfifo "$work/peer.in"
/usr/bin/python3 "$peer" --out "$mails" < "$work/peer.in" > "$work/peer.out" 2>&1 &
pids+=($!)
exec 3> "$work/peer.in"
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^PORT //p' "$work/peer.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || give_up "no SMTP peer: $(cat "$work/peer.out")"
printf 'host=127.0.0.1\nport=%s\ncrashto=crash@schule.example\nbugto=bug@schule.example\nfrom=programm@schule.example\n' \
  "$port" > "$settings/reportmail.ini"

# The controls' places.
VEXA_BACKEND=headless "$layout" crash@schule.example bug@schule.example > "$work/layout.txt" 2>&1
place() { sed -n "s/^$1 $2 //p" "$work/layout.txt"; }
[ -n "$(place crash btMail)" ] && [ -n "$(place bug btMail)" ] || give_up "no layout: $(cat "$work/layout.txt")"

# The visible windows of the process $pid, the newest last.
windows() { xdotool search --onlyvisible --pid $pid 2>/dev/null; }
# Waits (up to 20 s) for a box: a visible window of $pid other than the tool's ($wid)
# and $1 (a box that is closing); sets $box.
next_box() {
  for _ in $(seq 1 200); do
    box=$(windows | grep -vx "$wid" | grep -vx "${1:-none}" | tail -1)
    [ -n "$box" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits (up to 20 s) until $pid shows only its own window again.
only_tool_window() {
  for _ in $(seq 1 200); do
    [ -z "$(windows | grep -vx "$wid")" ] && return 0
    sleep 0.1
  done
  return 1
}
# Gives the window $1 the keyboard.
focus_on() {
  local wid=$1
  focus
}
# A click, and typing: the next action follows at once.
click() { xdotool mousemove --window "$wid" $1 $2 click 1; }
type_text() { xdotool type "$1"; }
# Waits (up to 10 s) until the window $1 looks the same in two looks one after the other:
# what was typed or drawn has reached it.
window_still() {
  local last="" now
  for _ in $(seq 1 50); do
    now=$("$X11_LOOK" -s -w "$1" 2>/dev/null)
    [ -n "$now" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.2
  done
}
shot() {
  window_still "$2"
  import -window root -crop "$(xdotool getwindowgeometry "$2" | sed -n 's/.*Geometry: //p')+$wx+$wy" +repage "$shots/$1"
  echo "screenshot: $shots/$1"
}
# Answers the file dialog (the box on top) with a file name; $dialog is its window.
answer_file_dialog() {
  next_box || return 1
  dialog=$box
  xdotool getwindowgeometry "$dialog" | grep -q "Geometry: 500x360" || { echo "not the file dialog"; return 1; }
  xdotool key ctrl+a
  type_text "$1"
  if [ -n "${2:-}" ]; then
    window_still "$dialog"
    read -r bx by <<< "$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
    import -window root -crop "500x360+$bx+$by" +repage "$shots/$2"
    echo "screenshot: $shots/$2"
  fi
  xdotool key Return
}
# The box after the one given (a closing one): its screenshot, then Return, which closes
# it.
answer_box() {
  next_box "${1:-}" || return 1
  window_still "$box"
  read -r bx by <<< "$(xdotool getwindowgeometry "$box" 2>/dev/null | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
  import -window root -crop "$(xdotool getwindowgeometry "$box" 2>/dev/null | sed -n 's/.*Geometry: //p')+$bx+$by" +repage "$shots/$2"
  echo "screenshot: $shots/$2"
  xdotool key Return
  only_tool_window
}
# After a mail (arrived at the peer): a box shows (the sending notice, which the thanks
# follow at once), Return answers the thanks and the tool ends (up to 30 s); sets $rc.
thank_until_end() {
  next_box || failed "no box after the mail ($1)"
  xdotool key Return
  end_of_tool "$1"
}
# Waits (up to 30 s) until $pid ended; sets $rc.
end_of_tool() {
  for _ in $(seq 1 300); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $pid 2>/dev/null && { failed "$1 runs on"; kill $pid; }
  wait $pid
  rc=$?
}
# The mail's header has the line (the field's name in any case).
header_has() { tr -d '\r' < "$1" | sed '/^$/q' | sed 's/^\([A-Za-z-]*\): */\1: /' | grep -qix "$2"; }
wait_file() {
  for _ in $(seq 1 200); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

### The crash reporter.
xdotool mousemove 0 0
"$prog/quorbel_crashreport" -code=11 -adr=16 > "$out" 2>&1 &
pid=$!
pids+=($pid)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^QUORBEL Crash Report$" | head -1)
[ -n "$wid" ] || give_up "no crash window"
geo=$(xdotool getwindowgeometry "$wid")
echo "$geo" | grep -q "Geometry: 700x430" || failed "crash window: $geo"
window_position
[ "$(pixel_at 3 3)" = "c0c0ff" ] || failed "crash window colour: $(pixel_at 3 3)"
focus_on "$wid"
click $(place crash liMail)
type_text "anna@example.org"
shot crash.png "$wid"

# Saved through the file dialog.
click $(place crash btSave)
answer_file_dialog "$work/bericht.txt" crash-save-dialog.png || failed "the crash reporter's file dialog"
answer_box "$dialog" crash-saved.png || failed "no box after saving"
wait_file "$work/bericht.txt" || failed "the report was not saved"
head -c 21 "$work/bericht.txt" | grep -q "^QUORBEL Crash Report " || failed "saved: $(head -c 80 "$work/bericht.txt")"
grep -q "EXCEPTION: b @ 10" "$work/bericht.txt" || failed "the saved report lacks the game's log"
only_tool_window || failed "the box stayed"

# Mailed: the tool ends after the thanks.
focus_on "$wid"
click $(place crash btMail)
wait_file "$mails/envelope-1.txt" || failed "no crash mail arrived"
thank_until_end "the crash reporter"
[ $rc -eq 0 ] || failed "crash reporter's exit code $rc"
grep -qx "from=crash@schule.example" "$mails/envelope-1.txt" && grep -qx "rcpt=crash@schule.example" "$mails/envelope-1.txt" ||
  failed "crash envelope: $(cat "$mails/envelope-1.txt")"
header_has "$mails/mail-1.eml" "subject: QUORBEL crash report" || failed "crash subject: $(tr -d '\r' < "$mails/mail-1.eml" | sed '/^$/q')"
head -1 "$mails/text-1.txt" | grep -q "^anna@example.org" || failed "crash mail: $(head -c 80 "$mails/text-1.txt")"
grep -q "EXCEPTION: b @ 10" "$mails/text-1.txt" || failed "the crash mail lacks the game's log"
[ $fail -eq 0 ] || give_up "crash reporter failed"

### The bug-report tool, while a game runs: it ends the game; the form is mailed.
"$prog/quorbel-d1" > "$work/game.txt" 2>&1 &
game=$!
pids+=($game)
timeout 20 xdotool search --sync --onlyvisible --name "^Quorbel-D1$" > /dev/null || give_up "no game window"
"$prog/fehlerbericht" > "$out" 2>&1 &
pid=$!
pids+=($pid)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quorbel Fehlerbericht$" | head -1)
[ -n "$wid" ] || give_up "no bug-report window"
for _ in $(seq 1 300); do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
kill -0 $game 2>/dev/null && failed "the game runs on"
wait $game
[ -e "$settings/running" ] && failed "the game's running file stayed"
grep -q "Stopdatei gefunden" "$prog/quorbel-d1.log" || failed "the game found no stop file"

window_position
fill_in() {
  focus_on "$wid"
  click $(place bug liName)
  type_text "Anna"
  click $(place bug liMail)
  type_text "anna@example.org"
  click $(place bug edFehler)
  type_text "$1"
}
fill_in "Das Bild blieb schwarz."
shot bug.png "$wid"
click $(place bug btMail)
wait_file "$mails/envelope-2.txt" || failed "no bug mail arrived"
thank_until_end "the bug-report tool"
[ $rc -eq 0 ] || failed "bug-report tool's exit code $rc"
grep -qx "rcpt=bug@schule.example" "$mails/envelope-2.txt" || failed "bug envelope: $(cat "$mails/envelope-2.txt")"
header_has "$mails/mail-2.eml" "subject: Fehlerbericht aus Programm" || failed "bug subject"
for want in "Name: Anna" "E-Mail: anna@example.org" "Das Bild blieb schwarz." "Wort: Haus"; do
  grep -q "$want" "$mails/text-2.txt" || failed "bug mail lacks $want"
done
grep -q "^alt" "$mails/text-2.txt" && failed "bug mail holds the log's earlier run"
[ -e "$settings/socket.log" ] && failed "socket.log stayed"

### The bug-report tool saves: the file is written and handed to xdg-open.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$work/opened.txt" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH=$work/bin:$PATH "$prog/fehlerbericht" > "$out" 2>&1 &
pid=$!
pids+=($pid)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quorbel Fehlerbericht$" | head -1)
[ -n "$wid" ] || give_up "no second bug-report window"
window_position
fill_in "Spiel ruckelt."
click $(place bug btSave)
answer_file_dialog "$work/fehler.txt" || failed "the bug tool's file dialog"
end_of_tool "the saving bug-report tool"
[ $rc -eq 0 ] || failed "bug-report tool's exit code $rc (saving)"
wait_file "$work/opened.txt" || failed "nothing was opened"
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "$work/fehler.txt" ] || failed "opened: $(cat "$work/opened.txt" 2>/dev/null)"
grep -q "Spiel ruckelt." "$work/fehler.txt" || failed "saved bug report: $(head -c 200 "$work/fehler.txt")"
[ -e "$mails/envelope-3.txt" ] && failed "the saved report was mailed too"
[ $fail -eq 0 ] || cat "$out"
exit $fail
