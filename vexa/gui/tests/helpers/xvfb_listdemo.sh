#!/usr/bin/env bash
# Runs the list demo on a real X server (Xvfb): three Down keys, typed at once as soon as
# the window shows, select line 3, and a screenshot shows the selection band on that line.
#   xvfb_listdemo.sh <listdemo>            (starts its own X server through xvfb-run)
set -u
demo=$1
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo"
fi
. "$(dirname "$0")/xvfb_common.sh"
start_demo "$demo" "Liste" 60
xdotool key Down Down Down
fail=0
wait_for "^selected 3$" || { echo "missing: selected 3"; fail=1; }
check_pixels band
xdotool key Escape
end_demo
selections=$(grep "^selected" "$out" | tr '\n' '|')
[ "$selections" = "selected 1|selected 2|selected 3|" ] || { echo "selections: $selections"; fail=1; }
grep -q "^key 27$" "$out" || { echo "missing: key 27"; fail=1; }
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cat "$out"
exit $fail
