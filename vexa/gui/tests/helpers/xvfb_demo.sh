# Shared steps of the widget demos' X server tests, sourced by xvfb_<demo>.sh:
#   xvfb_demo_start "$demo" "Window title"   # runs on its own Xvfb (re-executes the
#                                            # script under xvfb-run), starts the demo on
#                                            # the SDL backend, finds and focuses its window
#   wait_for "^line$" [seconds]              # a line the demo printed
#   pixel_at x y                             # the colour at client (x, y), as "rrggbb"
#   xvfb_demo_end want...                    # Escape, the exit code, and the lines wanted
# Every limit only keeps a lost window or input from hanging the test: a loaded machine
# may take long for any step, and none of them is a measure of speed.
patience=60

xvfb_demo_start() {
  local demo=$1 title=$2
  if [ -z "${XVFB_INNER:-}" ]; then
    XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$demo"
  fi
  # Under the sanitizer build, leaks of the desktop's libraries are not ours.
  export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/../../../core/tests/helpers/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  out=$(mktemp)
  trap 'rm -f "$out"' EXIT
  VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy VEXA_DEMO_SECONDS=$((4 * patience)) "$demo" > "$out" 2>&1 &
  pid=$!
  wait_for "^window sdl$"
  # Only a mapped window: SDL may replace the hidden one it made first.
  wid=$(timeout $patience xdotool search --sync --onlyvisible --name "$title" | head -1)
  [ -n "$wid" ] || { echo "no window"; cat "$out"; kill $pid; exit 1; }
  for _ in $(seq 1 $((patience * 10))); do
    kill -0 $pid 2>/dev/null || break
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    sleep 0.1
  done
  local geo
  geo=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  read -r wx wy <<< "$geo"
  fail=0
}

# Waits (up to the given seconds, else the patience) until the demo has printed a line
# matching the pattern; gives up at once when the demo has ended.
wait_for() {
  for _ in $(seq 1 $((${2:-$patience} * 10))); do
    grep -q "$1" "$out" && return 0
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

pixel_at() {
  import -window root -crop "1x1+$(($1 + wx))+$(($2 + wy))" -depth 8 txt:- | tail -1 |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

xvfb_demo_end() {
  xdotool key --window "$wid" Escape
  wait $pid
  local rc=$? want
  for want in "$@"; do
    grep -q "$want" "$out" || { echo "missing: $want"; fail=1; }
  done
  [ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
  [ $fail -eq 0 ] || cat "$out"
  exit $fail
}
