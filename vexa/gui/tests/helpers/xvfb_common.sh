# Shared steps of the X server checks of the demos, sourced by their scripts:
#   . "$(dirname "$0")/xvfb_common.sh"
#   under_xvfb "$0" "$demo"          # the script again under xvfb-run (once)
#   start_demo "$demo" "Titel"       # sets $out (its output), $pid and $wid (its window)

# Runs the calling script again under an X server of its own, once.
under_xvfb() {
  if [ -z "${XVFB_INNER:-}" ]; then
    XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$@"
  fi
}

# Starts the demo on the SDL backend (ended after 30 s at the latest), finds its window by
# its title and gives it the keyboard; exits the script when no window comes.
start_demo() {
  # Under the sanitizer build, leaks of the desktop's libraries are not ours.
  export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/../../../core/tests/helpers/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  out=$(mktemp)
  trap 'rm -f "$out"' EXIT
  VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy VEXA_DEMO_SECONDS=30 "$1" > "$out" 2>&1 &
  pid=$!
  wid=$(timeout 10 xdotool search --sync --name "$2" | head -1)
  [ -n "$wid" ] || { echo "no window"; cat "$out"; kill $pid; exit 1; }
  wait_for "^window sdl$"
  focus_window
}

# Waits (up to 10 s) until the demo has printed a line matching the pattern; a loaded
# machine may be slow.
wait_for() {
  for _ in $(seq 1 100); do
    grep -q "$1" "$out" && return 0
    sleep 0.1
  done
  return 1
}

# Gives the demo's window the keyboard (a window that was just mapped may not take it yet).
focus_window() {
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    sleep 0.1
  done
}

# The colour (rrggbb, lower case) of the screen at a position in the window; $wx and $wy
# are the window's position on the screen.
pixel_at() {
  import -window root -crop "1x1+$(($1 + wx))+$(($2 + wy))" -depth 8 txt:- | tail -1 |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Sets $wx and $wy to the window's position on the screen.
window_position() {
  local geo
  geo=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  read -r wx wy <<< "$geo"
}

# Each "what x y colour" line the demo printed last for what: the screen shows the colour
# there (asked again for up to 5 s). Sets fail=1 otherwise.
check_pixels() {
  local what line x y want got
  for what in "$@"; do
    line=$(grep "^$what " "$out" | tail -1)
    [ -n "$line" ] || { echo "missing: $what"; fail=1; continue; }
    read -r _ x y want <<< "$line"
    got=""
    for _ in $(seq 1 50); do
      got=$(pixel_at "$x" "$y")
      [ "$got" = "$want" ] && break
      sleep 0.1
    done
    [ "$got" = "$want" ] || { echo "$what at $x,$y: $got, not $want"; fail=1; }
  done
}
