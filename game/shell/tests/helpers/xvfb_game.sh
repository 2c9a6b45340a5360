# Shared by the X server tests of the game programs, sourced by a script (its arguments
# read first): the script restarts itself on an Xvfb of its own (scripts/xserver.sh, a
# screen of 1280 x 1024; XVFB_ARGS adds to the server's arguments); then a scratch folder
# removed at the end, the program's folders in it, the SDL backend, a settings table of
# window mode 1 made by the winmode helper ($winmode), and `logged`. LSAN_SUPP names
# other leak suppressions than those of a game run on SDL (lsan_sdl_threads.supp beside
# this file). LOGGED_TENTHS and WINDOW_TITLE may be set before (see `logged` and `find_window`).
# The looks at the screen run x11_look (helpers/x11look.c), whose path CTest gives as X11_LOOK.
# $progdir is the program folder to make. With AS_A_USER=1 the folders are a desktop's:
# HOME under a path with a blank, a dot and an umlaut and no XDG_* variable, so the data
# folder is the default ~/.local/share/quorbel4, and the program folder under a path with
# a blank, a comma, a dot and an umlaut. Otherwise HOME is the scratch folder, the data
# folder is its "xdg/quorbel4" (XDG_DATA_HOME) and the program folder its "prog".
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "${BASH_SOURCE[0]}")/../../../../scripts/xserver.sh" \
    "-screen 0 1280x1024x24${XVFB_ARGS:+ $XVFB_ARGS}" "$0" "$@"
fi
# (quoted: the sanitizer's option parser would split a path at a blank, comma or colon)
export LSAN_OPTIONS="suppressions='${LSAN_SUPP:-$(dirname "${BASH_SOURCE[0]}")/lsan_sdl_threads.supp}'${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy
if [ -n "${AS_A_USER:-}" ]; then
  unset $(compgen -e | grep '^XDG_')
  export HOME="$tmp/Jürgen M. Schüler"
  data=$HOME/.local/share/quorbel4
  progdir="$tmp/Lernspiele, Übungen 4.0/Quorbel"
  mkdir -p "$(dirname "$progdir")"
else
  export XDG_DATA_HOME=$tmp/xdg HOME=$tmp
  data=$XDG_DATA_HOME/quorbel4
  progdir=$tmp/prog
fi
log=$data/log/quorbel_log.txt
mkdir -p "$data"
# The scripts make the program folder as $tmp/prog (the fixture helpers write by
# Windows-1252 names, an ASCII path is the same in both) and move it to $progdir then.
move_program_folder() { [ "$tmp/prog" = "$progdir" ] || mv "$tmp/prog" "$progdir"; }
[ -x "${X11_LOOK:-}" ] || { echo "X11_LOOK names no x11_look program"; exit 1; }
"$winmode" "$data" 1 > /dev/null || { echo "no settings table"; exit 1; }
fail=0

# The fixture program folder made by the helper $1 (shell_gamefolder) as $tmp/prog.
fixture_folder() { "$1" "$tmp/prog" || { echo "no fixture folder"; exit 1; }; }

# The screenshots' folder $shots, emptied of an earlier run's pictures and log.
fresh_shots() {
  mkdir -p "$shots"
  rm -f "$shots"/*.png "$shots"/quorbel_log.txt
}

# Waits until the log holds a line (count times, 1 unless given), up to LOGGED_TENTHS
# tenths of a second (300 unless set: a busy machine runs the game's own times, a word's
# time limit among them, slower than the clock); a line that does not come fails the test.
logged() {
  local want=${2:-1}
  for _ in $(seq 1 "${LOGGED_TENTHS:-300}"); do
    local got
    got=$(LC_ALL=C grep -ac "$1" "$log" 2>/dev/null)
    [ "${got:-0}" -ge "$want" ] && return 0
    sleep 0.1
  done
  echo "not logged $want times: $1"; fail=1; return 1
}

# Waits up to 10 s for the window "Quorbel-D1" (WINDOW_TITLE names another) of the
# program $pid; sets $wid and the window's place $wx $wy (false when there is none).
find_window() {
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --pid "$pid" --name "^${WINDOW_TITLE:-Quorbel-D1}$" 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || return 1
  local geo
  geo=$(xdotool getwindowgeometry "$wid")
  read -r wx wy <<< "$(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<< "$geo")"
}

# Waits up to 20 s for the dialog window of the program $pid titled exactly $1 and, when
# $2 is given, checks its size against it ("950x650"); sets $dialog (empty and fail=1
# when none).
find_dialog() {
  dialog=""
  for _ in $(seq 1 200); do
    dialog=$(xdotool search --all --pid "$pid" --name "^$1$" 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  if [ -z "$dialog" ]; then
    echo "no window $1"; fail=1; return 1
  fi
  [ -n "${2:-}" ] || return 0
  local size
  size=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
  [ "$size" = "$2" ] || { echo "$1: $size"; fail=1; }
}

# A rectangle of the dialog window $dialog as text, one pixel a line ("#RRGGBB"); the
# count of one colour in it.
dialog_pixels() { "$X11_LOOK" -w "$dialog" "$1" "$2" "$3" "$4"; }
dialog_count() { dialog_pixels "$1" "$2" "$3" "$4" | grep -ci "$5"; }

# Gives the window $wid the keyboard (up to 5 s).
focus_window() {
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    sleep 0.1
  done
}

# Waits up to 60 s (an end that saves, on a busy machine) for the program ($1, $pid
# unless given) to end; its exit code in $ended (a program still running is killed:
# $ended empty, fail=1).
wait_end() {
  local p=${1:-$pid}
  ended=""
  for _ in $(seq 1 600); do
    kill -0 "$p" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$p" 2>/dev/null; then
    echo "still running"; kill -9 "$p"; fail=1
  else
    wait "$p"
    ended=$?
  fi
}

# Waits (wait_end) for the program ($2, $pid unless given) to end, with code 0; $1 names
# the way it was ended in a failure.
ended_with_0() {
  wait_end "${2:-$pid}"
  [ -z "$ended" ] || [ "$ended" -eq 0 ] || { echo "$1: exit code $ended"; fail=1; }
}

# Gives the window $wid the keyboard, presses F10 and waits up to 60 s for the program
# $pid to end, with code 0.
end_with_f10() {
  focus_window
  xdotool key F10
  ended_with_0 "F10"
}

# Starts the program (the arguments: the program, then its own), its output in
# $tmp/out.txt (START_OUT names another file), and waits until the log holds the line $1
# (START_COUNT times, 1 unless set: a later run of the same log) and the program's window
# shows (sets $pid, $wid, $wx and $wy). When either does not come, the script ends with
# the log's last lines and the output.
start_program() {
  local line=$1 out=${START_OUT:-$tmp/out.txt}
  shift
  "$@" > "$out" 2>&1 &
  pid=$!
  logged "$line" "${START_COUNT:-1}" || { tail -30 "$log" | iconv -f CP1252 -t UTF-8; cat "$out"; kill "$pid"; exit 1; }
  find_window || { echo "no window"; cat "$out"; kill "$pid"; exit 1; }
}

# Ends the script with its verdict ($fail); a failed one shows the log's last lines ($1,
# 60 unless given) and what the program printed.
end_script() {
  [ "$fail" -eq 0 ] || { tail -"${1:-60}" "$log" | iconv -f CP1252 -t UTF-8; cat "$tmp/out.txt"; }
  exit "$fail"
}

# The window's picture ($wx $wy, 1024 x 768; the boxes and dialogs stand over it) saved as
# $shots/$1.png.
shot() {
  import -window root -crop "1024x768+$wx+$wy" +repage "$shots/$1.png"
  echo "screenshot: $shots/$1.png"
}
# A rectangle ($2 $3 $4 $5) of the saved screenshot $shots/$1.png as text, one pixel a
# line, and one pixel of it: what a check reads of the picture it keeps.
shot_pixels() {
  convert "$shots/$1.png" +repage -crop "$4x$5+$2+$3" -depth 8 txt:- | sed 1d |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
shot_colour() { shot_pixels "$1" "$2" "$3" 1 1; }
# The dialog window $dialog saved as $shots/$1.png.
dialog_shot() {
  import -window "$dialog" "$shots/$1.png"
  echo "screenshot: $shots/$1.png"
}

# A rectangle of the window's picture ($wx $wy) as text, one pixel a line ("#RRGGBB",
# upper-case hex), and one pixel.
pixels() { "$X11_LOOK" $((wx + $1)) $((wy + $2)) "$3" "$4"; }
colour() { pixels "$1" "$2" 1 1; }

# Waits (up to 20 s) until a rectangle of the window's picture ($1 $2 $3 $4; the whole
# 1024 x 768 when not given) looks the same in two looks 0.2 s apart and, with $5, no
# more as the checksum $5: what moved there has come to rest. Sets $look (the checksum).
screen_still() {
  local last=""
  for _ in $(seq 1 100); do
    look=$("$X11_LOOK" -s $((wx + ${1:-0})) $((wy + ${2:-0})) "${3:-1024}" "${4:-768}")
    [ -n "$look" ] && [ "$look" = "$last" ] && [ "$look" != "${5:-}" ] && return 0
    last=$look
    sleep 0.2
  done
  echo "the picture does not come to rest (${1:-0} ${2:-0} ${3:-1024} ${4:-768})"; fail=1; return 1
}
# The same for the dialog window $dialog, whole.
dialog_still() {
  local last=""
  for _ in $(seq 1 100); do
    look=$("$X11_LOOK" -s -w "$dialog" 2>/dev/null)
    [ -n "$look" ] && [ "$look" = "$last" ] && [ "$look" != "${1:-}" ] && return 0
    last=$look
    sleep 0.2
  done
  echo "the dialog does not come to rest"; fail=1; return 1
}

# A left click at a place of the window $wid, the button held a moment as a hand does.
click() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  sleep 0.2
  xdotool mouseup 1
}

# A tap at a place of the window $wid: the pointer there and at once pressed and
# released, as a touchpad or a tool clicks.
tap() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# A tap where the pointer stands, with no movement before: as a touchpad taps after the
# pointer was left on the place.
tap_still() { xdotool click 1; }

# The number of lines of the log that hold a text, plus one: the count logged waits for
# after an action.
next_count() { echo $(($(LC_ALL=C grep -ac "$1" "$log" 2>/dev/null) + 1)); }

# Waits (up to 20 s) until no curtain covers the picture. The curtain opens from the
# middle outwards, so the picture's outer columns are the last it leaves; neither the
# menu nor a game screen is black there. The menu and the game take no keys and no
# clicks while a curtain runs.
wait_open() {
  for _ in $(seq 1 200); do
    [ "$(colour 0 200)" != "#000000" ] && [ "$(colour 1023 200)" != "#000000" ] && return 0
    sleep 0.1
  done
  echo "the curtain did not open"; fail=1; return 1
}

# A key to the window $wid.
key_once() {
  focus_window
  xdotool key "$1"
}

# Presses a key once no curtain runs and waits until the log holds one more line with a
# text ($2). One press: a second one could act twice.
press_until() {
  local want
  want=$(next_count "$2")
  wait_open
  key_once "$1"
  logged "$2" "$want"
}

# A colour with the low bits a 16-bit picture drops cleared.
rgb565() { printf '#%02X%02X%02X' $((0x${1:1:2} & 0xF8)) $((0x${1:3:2} & 0xFC)) $((0x${1:5:2} & 0xF8)); }

# The middle pixels of the start button's two blink pictures in the game's colour set
# (the folder of the log's last "Lade Hintergrund" line), 16-bit, one a line.
start_button_colours() {
  local dir f size
  dir=$(LC_ALL=C grep -a "Lade Hintergrund " "$log" | tail -1 | tr -d '\r' | iconv -f CP1252 -t UTF-8 |
    sed 's/.*Lade Hintergrund //; s|/[^/]*$||')
  for f in "$dir/startknopf1.pcx" "$dir/startknopf2.pcx"; do
    size=$(identify -format "%w %h" "$f" 2>/dev/null) || continue
    read -r w h <<< "$size"
    rgb565 "$(convert "$f" -crop "1x1+$((w / 2))+$((h / 2))" -depth 8 txt:- | sed -n 2p |
      grep -o "#[0-9A-Fa-f]\{6\}" | tr a-f A-F)"
    echo
  done
}

# Waits (up to 20 s) until the start button whose middle is at ($1, $2) shows: the game
# draws it some frames after it logs the start of the game, once the curtain has opened,
# later still on a busy machine; it takes no click before.
wait_start_button() {
  local want
  want=$(start_button_colours)
  [ -n "$want" ] || { echo "no start button pictures"; fail=1; return 1; }
  for _ in $(seq 1 200); do
    grep -qx "$(rgb565 "$(colour "$1" "$2")")" <<< "$want" && return 0
    sleep 0.1
  done
  echo "no start button at $1,$2 ($(colour "$1" "$2"), not one of $(echo $want))"; fail=1; return 1
}

# Clicks the start button at ($1, $2) once it shows (with "tap" as $3: a tap) and waits
# for the log's next "Start gedr...".
press_start_at() {
  local want
  want=$(next_count "Start gedr")
  wait_start_button "$1" "$2"
  "${3:-click}" "$1" "$2"
  logged "Start gedr" "$want"
}

# The visible windows of the program $pid, one id a line, sorted.
visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort; }
# Waits (up to 20 s) for a window of the program $pid that is not in the list $1 (from
# visible_windows, taken before the action that opens it) to show; sets $newwin. It
# waits only to look at the window: keys need not wait for it.
await_window() {
  newwin=""
  for _ in $(seq 1 200); do
    newwin=$(comm -13 <(echo "$1") <(visible_windows) | head -1)
    [ -n "$newwin" ] && return 0
    sleep 0.1
  done
  echo "no new window"; fail=1; return 1
}

# Waits (up to 20 s) until the window $1 is gone (or hidden).
await_gone() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  echo "the window $1 stays"; fail=1; return 1
}

# In the menu: "n", the name and Return make a player, and at once a second Return
# starts the game, all typed right after each other (the box takes the letters typed as
# it opens; the Return after it goes to the menu). With a place ($2 $3) the pointer is
# left there before. The log shows the player made and listed, and the game started.
start_new_player() {
  local want
  want=$(next_count "[0-9]   $1 \[")
  wait_open
  focus_window
  [ -n "${2:-}" ] && xdotool mousemove --window "$wid" "$2" "$3"
  xdotool key n type "$1"
  xdotool key Return Return
  logged "Name angelegt: $1"
  logged "[0-9]   $1 \[" "$want" || echo "the player $1 is not listed"
  logged "Laden"
  logged "Starte Spiel"
}

# Fails when the log names a picture that did not load or loaded empty.
all_pictures_loaded() {
  local bad
  bad=$(LC_ALL=C grep -a -e "nicht geladen" -e " ok 0x0" "$log" | iconv -f CP1252 -t UTF-8)
  [ -z "$bad" ] || { echo "pictures not loaded:"; echo "$bad"; fail=1; }
}
