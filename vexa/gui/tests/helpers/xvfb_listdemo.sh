#!/usr/bin/env bash
# Runs the list demo on a real X server (Xvfb): three Down keys from xdotool must select
# line 3, and a screenshot must show the selection band on that line.
#   xvfb_listdemo.sh <listdemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Liste" 30
# Each key is sent again once when the first did not arrive (a window that had just been
# mapped may not take input yet).
for n in 1 2 3; do
  xdotool key Down
  wait_for "^selected $n$" || { xdotool windowfocus --sync "$wid" 2>/dev/null; xdotool key Down; wait_for "^selected $n$"; }
done
fail=0
check_pixels band
xdotool key Escape
wait $pid
rc=$?
for want in "^window sdl$" "^selected 3$" "^key 27$"; do
  grep -q "$want" "$out" || { echo "missing: $want"; fail=1; }
done
grep -q "^selected 4$" "$out" && { echo "a key arrived twice"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
