# The shared start of the demo scripts, sourced by a script that runs under xvfb-run:
#   . "$(dirname "$0")/xvfb_demo.sh" <demo program> <window title> <seconds>
# starts the demo on the SDL backend (its output in $out, its process in $pid), finds
# its window ($wid, at $wx/$wy of the screen), waits until the demo says "window sdl" and
# gives the window the focus. Then:
#   wait_for <pattern>   waits (up to 10 s; a loaded machine may be slow) until the demo
#                        has printed a line matching the pattern;
#   focus                gives the demo's window the keyboard (again);
#   pixel_at <x> <y>     the screen's colour at window coordinates, as "rrggbb";
#   end_demo             waits up to 10 s for the demo to end (it is stopped then) and
#                        sets $rc to its exit code.
# Under the sanitizer build, leaks of the desktop's libraries are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/../../../core/tests/helpers/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy VEXA_DEMO_SECONDS=$3 "$1" > "$out" 2>&1 &
pid=$!
wid=$(timeout 10 xdotool search --sync --name "$2" | head -1)
[ -n "$wid" ] || { echo "no window"; cat "$out"; kill $pid; exit 1; }
wait_for() {
  for _ in $(seq 1 100); do
    grep -q "$1" "$out" && return 0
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
pixel_at() {
  import -window root -crop "1x1+$(($1 + wx))+$(($2 + wy))" -depth 8 txt:- | tail -1 |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}
end_demo() {
  for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill $pid 2>/dev/null
  wait $pid
  rc=$?
}
wait_for "^window sdl$"
focus
read -r wx wy <<< "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
