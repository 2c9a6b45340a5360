# The shared part of the demo scripts, sourced by a script that runs on its own Xvfb
# (scripts/xserver.sh):
#   . "$(dirname "$0")/xvfb_common.sh"
#   german_keymap || exit 1              (before the demo starts, where typed umlauts matter)
#   start_demo <demo program> <window title> <seconds>
# start_demo starts the demo on the SDL backend (its output in $out, its process in $pid)
# and waits for its mapped window ($wid, at $wx/$wy of the screen) and until the demo says
# "window sdl". The demo's window takes the keyboard itself, as it does on a desktop
# without a window manager: keys are typed at once, as a person types them. Then:
#   wait_for <pattern>   waits (up to 30 s; a loaded machine may be slow) until the demo
#                        has printed a line matching the pattern;
#   wait_count <pattern> <n>  the same until it has printed n such lines;
#   find_window <title>  the id of a mapped window of that title (waits up to 30 s);
#   focus                gives the demo's window the keyboard (for programs that do not
#                        take it themselves);
#   pixel_at <x> <y>     the screen's colour at window coordinates, as "rrggbb";
#   check_pixels <what>...  the screen shows the colours the demo printed;
#   end_demo             waits up to 30 s for the demo to end (it is stopped then) and
#                        sets $rc to its exit code.
# Every limit only keeps a lost input from hanging the test; none measures speed.
# Under the sanitizer build, leaks of the desktop's libraries are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/../../../core/tests/helpers/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The German keyboard map, so that umlauts and ß are keys of the map (without it xdotool
# maps a spare key code for each, which a busy client may see too late). False, with a
# line saying why, when the map did not take.
german_keymap() {
  setxkbmap de || { echo "setxkbmap de failed"; return 1; }
  setxkbmap -query | grep -q '^layout: *de$' || { echo "the keyboard map is not German"; return 1; }
}

wait_for() {
  for _ in $(seq 1 300); do
    grep -q "$1" "$out" && return 0
    sleep 0.1
  done
  return 1
}

wait_count() {
  for _ in $(seq 1 300); do
    [ "$(grep -ac "$1" "$out")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# Only a mapped window: SDL may make a window hidden first and replace it when it sets up
# its renderer, so a window of the name found before it is mapped may be gone by the time
# keys are sent to it.
find_window() {
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    if [ -n "$id" ] && xdotool getwindowgeometry "$id" > /dev/null 2>&1; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

focus() {
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    sleep 0.1
  done
}

# Sets $wx and $wy to the window's position on the screen.
window_position() {
  read -r wx wy <<< "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
}

pixel_at() {
  import -window root -crop "1x1+$(($1 + wx))+$(($2 + wy))" -depth 8 txt:- | tail -1 |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Each "what x y colour" line the demo printed last for what: the screen shows the colour
# there (asked again for up to 30 s). Sets fail=1 otherwise.
check_pixels() {
  local what line x y want got until
  window_position
  for what in "$@"; do
    line=$(grep "^$what " "$out" | tail -1)
    [ -n "$line" ] || { echo "missing: $what"; fail=1; continue; }
    read -r _ x y want <<< "$line"
    got=""
    until=$((SECONDS + 30))
    while [ $SECONDS -lt $until ]; do
      got=$(pixel_at "$x" "$y")
      [ "$got" = "$want" ] && break
      sleep 0.1
    done
    [ "$got" = "$want" ] || { echo "$what at $x,$y: $got, not $want"; fail=1; }
  done
}

end_demo() {
  for _ in $(seq 1 300); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill $pid 2>/dev/null
  wait $pid
  rc=$?
}

start_demo() {
  out=$(mktemp)
  trap 'rm -f "$out"' EXIT
  VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy VEXA_DEMO_SECONDS=$3 "$1" > "$out" 2>&1 &
  pid=$!
  wid=$(find_window "$2")
  [ -n "$wid" ] || { echo "no window"; cat "$out"; kill $pid; exit 1; }
  wait_for "^window sdl$"
  window_position
}
