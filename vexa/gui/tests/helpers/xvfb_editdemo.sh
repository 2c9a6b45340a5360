#!/usr/bin/env bash
# Runs the editor demo on a real X server (Xvfb) and types into it with xdotool: words, an
# umlaut and a sharp s (through SDL's text input, into Windows-1252), Return with the
# editor's autoindent, Tab and BackSpace; each must arrive in the editor's text.
#   xvfb_editdemo.sh <editdemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$demo"
fi
# Under the sanitizer build, leaks of the desktop's libraries are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../../../core/tests/helpers/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy VEXA_DEMO_SECONDS=40 "$demo" > "$out" 2>&1 &
pid=$!
wid=$(timeout 10 xdotool search --sync --name "Editor" | head -1)
[ -n "$wid" ] || { echo "no window"; cat "$out"; kill $pid; exit 1; }
# Waits (up to 10 s) until the demo has printed a line matching the pattern.
wait_for() {
  for _ in $(seq 1 100); do
    grep -q "$1" "$out" && return 0
    sleep 0.1
  done
  return 1
}
wait_for "^window sdl$"
for _ in $(seq 1 50); do
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
  sleep 0.1
done
# The first key may reach a window that does not take input yet: type until it arrives.
for _ in $(seq 1 20); do
  xdotool type --window "$wid" --delay 30 "a"
  wait_for "^text a|" && break
done
xdotool key --window "$wid" BackSpace
wait_for "^text |$"
xdotool key --window "$wid" space space
xdotool type --window "$wid" --delay 30 "Größe"
xdotool key --window "$wid" Return
xdotool type --window "$wid" --delay 30 "x"
xdotool key --window "$wid" Tab
xdotool type --window "$wid" --delay 30 "yz"
xdotool key --window "$wid" BackSpace
fail=0
want='^text   Gr\\xf6\\xdfe|  x     y|$'
wait_for "$want" || { echo "missing: $want"; fail=1; }
kill $pid 2>/dev/null
wait $pid 2>/dev/null
[ $fail -eq 0 ] || cat "$out"
exit $fail
