# Shared by the X server tests of the game programs (sourced after the script restarted
# itself under xvfb-run): a scratch folder removed at the end, the program's folders in
# it, the SDL backend, a settings table of window mode 1 made by the winmode helper
# ($winmode), and `logged`. LSAN_SUPP names other leak suppressions than the desktop's.
export LSAN_OPTIONS="suppressions=${LSAN_SUPP:-$(dirname "$0")/../../../../vexa/core/tests/helpers/lsan_desktop.supp}${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME=$tmp/xdg HOME=$tmp VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy
data=$XDG_DATA_HOME/quorbel4
log=$data/log/quorbel_log.txt
mkdir -p "$data"
"$winmode" "$data" 1 > /dev/null || { echo "no settings table"; exit 1; }
fail=0

# Waits until the log holds a line (count times, 1 unless given), up to LOGGED_TENTHS
# tenths of a second (100 unless set); a line that does not come fails the test.
logged() {
  local want=${2:-1}
  for _ in $(seq 1 "${LOGGED_TENTHS:-100}"); do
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

# Waits up to 20 s for the dialog window of the program $pid titled exactly $1 and
# checks its size against $2 ("950x650"); sets $dialog (empty and fail=1 when none).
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
  local size
  size=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
  [ "$size" = "$2" ] || { echo "$1: $size"; fail=1; }
}

# A rectangle of the dialog window $dialog as text, one pixel a line; the count of one
# colour in it.
dialog_pixels() {
  import -window "$dialog" -crop "$3x$4+$1+$2" -depth 8 txt:- | sed 1d |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p'
}
dialog_count() { dialog_pixels "$1" "$2" "$3" "$4" | grep -ci "$5"; }

# Gives the window $wid the keyboard (up to 5 s).
focus_window() {
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    sleep 0.1
  done
}

# Waits up to 20 s for the program $pid to end; its exit code in $ended (a program still
# running is killed: $ended empty, fail=1).
wait_end() {
  ended=""
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "still running"; kill -9 "$pid"; fail=1
  else
    wait "$pid"
    ended=$?
  fi
}

# Presses F10 and waits up to 20 s for the program $pid to end, with code 0.
end_with_f10() {
  xdotool key F10
  wait_end
  [ -z "$ended" ] || [ "$ended" -eq 0 ] || { echo "exit code $ended"; fail=1; }
}

# A rectangle of the window's picture ($wx $wy) as text, one pixel a line, and one pixel.
pixels() {
  import -window root -crop "$3x$4+$((wx + $1))+$((wy + $2))" -depth 8 txt:- | sed 1d |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
colour() { pixels "$1" "$2" 1 1; }

# A left click at a place of the window $wid, the button held a moment as a hand does.
click() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
}

# Runs a command (the rest of the arguments) again until the log holds one more line with
# a text ($1); the tries' misses are no failure.
retry_until() {
  local line=$1 failed_before=$fail want
  shift
  want=$(($(LC_ALL=C grep -ac "$line" "$log" 2>/dev/null) + 1))
  for _ in $(seq 1 10); do
    "$@"
    LOGGED_TENTHS=20 logged "$line" "$want" > /dev/null && break
  done
  fail=$failed_before
  logged "$line" "$want"
}

# A key to the window $wid.
key_once() {
  focus_window
  xdotool key "$1"
}

# Presses a key again until the log holds one more line with a text (the menu takes no
# keys while a curtain runs).
press_until() { retry_until "$2" key_once "$1"; }

# Clicks the start button at ($1, $2) again until the log holds one more "Start gedr..."
# line (the button takes clicks only once it is drawn).
press_start_at() { retry_until "Start gedr" click "$1" "$2"; }

# In the menu: "n", the name and Return make a player, Return starts the game.
start_new_player() {
  press_until n "Neuen Namen eingeben"
  sleep 1
  xdotool type --delay 50 "$1"
  sleep 0.3
  xdotool key Return
  logged "Name angelegt"
  press_until Return "Laden"
  logged "Starte Spiel"
}
