#!/usr/bin/env bash
# Runs the demo program on a real X server (Xvfb), types keys and clicks into its window
# with xdotool as soon as it shows, and checks that they reached the library as codes and
# that the window's pixels are on the screen.
#   xvfb_windemo.sh <windemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
# Under the sanitizer builds, leaks and races inside the desktop's libraries are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export TSAN_OPTIONS="suppressions=$(dirname "$0")/tsan_desktop.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Every limit below only keeps a lost window or input from hanging the test: a loaded
# machine may take long for any step, and none of them is a measure of speed.
patience=60
VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy VEXA_DEMO_SECONDS=$((4 * patience)) "$demo" > "$out" 2>&1 &
pid=$!
# Waits (up to the given seconds, else the patience) until the demo has printed a line;
# gives up at once when the demo has ended.
wait_for() {
  for _ in $(seq 1 $((${2:-$patience} * 10))); do
    grep -qx "$1" "$out" && return 0
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
wait_for "window sdl"
# Only a mapped window: the window is made hidden first, and SDL may replace that one
# when it sets up its renderer, so a hidden window of the name may be gone by the time
# keys are sent to it.
wid=$(timeout $patience xdotool search --sync --onlyvisible --name "vexa Fenster" | head -1)
[ -n "$wid" ] || { echo "no window"; cat "$out"; kill $pid; exit 1; }
# The window takes the keyboard itself (there is no window manager): the keys and the
# click come at once, one right behind the other, as a person gives them.
xdotool type a
xdotool key F2
xdotool mousemove --window "$wid" 30 40 click 1
wait_for "click 30 40"
# The box in the middle of the client area (at 160, 100) is white after the click.
geo=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r wx wy <<< "$geo"
pixel=""
for _ in $(seq 1 $((patience * 10))); do
  kill -0 $pid 2>/dev/null || break
  pixel=$(import -window root -crop "1x1+$((wx + 160))+$((wy + 100))" -depth 8 txt:- | tail -1)
  case "$pixel" in *"#FFFFFF"*) break ;; esac
  sleep 0.1
done
xdotool key Escape
for _ in $(seq 1 $((patience * 10))); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill $pid 2>/dev/null
wait $pid
rc=$?
fail=0
for want in "window sdl" "key 97" "key 306" "key 818" "click 30 40" "key 27"; do
  grep -qx "$want" "$out" || { echo "missing: $want"; fail=1; }
done
case "$pixel" in *"#FFFFFF"*) ;; *) echo "pixel: $pixel"; fail=1 ;; esac
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
