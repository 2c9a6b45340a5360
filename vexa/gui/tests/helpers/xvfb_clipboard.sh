#!/usr/bin/env bash
# A paste of 2 MB from the X clipboard into the line demo on a real X server (Xvfb): the
# owner (x11clipowner) sends the text in parts, as editors do with a large text; Ctrl+V
# fills the field with its first 1,000 characters, the field's limit.
#   xvfb_clipboard.sh <linedemo> <x11clipowner>   (starts its own X server through xvfb-run)
set -u
demo=$1 owner=$2
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec "$(dirname "$0")/../../../../scripts/xserver.sh" "-screen 0 800x600x24" "$0" "$demo" "$owner"
fi
. "$(dirname "$0")/xvfb_common.sh"
owned=$(mktemp)
"$owner" 2000000 > "$owned" 2>&1 &
owner_pid=$!
for _ in $(seq 1 300); do
  grep -q "^owner ready$" "$owned" && break
  sleep 0.1
done
start_demo "$demo" "Zeilendemo" 60
xdotool key ctrl+v
fail=0
want="text"
for i in $(seq 0 999); do want="$want 3$((i % 10))"; done
wait_for "^$want$" || { echo "the field holds: $(grep '^text' "$out" | tail -1 | cut -c1-80)..."; fail=1; }
xdotool key Escape
end_demo
wait $owner_pid
grep -q "^sent 2000000$" "$owned" || { echo "the owner did not send it all:"; cat "$owned"; fail=1; }
rm -f "$owned"
[ $rc -eq 0 ] || { echo "exit code $rc"; fail=1; }
[ $fail -eq 0 ] || cut -c1-200 "$out"
exit $fail
