# What a process has cost so far, from /proc; sourced by the idle measurements.
# switches PID: its threads' voluntary context switches (each one a wake-up).
switches() {
  local n=0 v
  for f in /proc/"$1"/task/*/status; do
    v=$(sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "$f" 2>/dev/null)
    n=$((n + ${v:-0}))
  done
  echo $n
}
# all_switches PID: its threads' context switches, voluntary and involuntary (a thread
# that the scheduler took off its core counts too).
all_switches() {
  local n=0 v
  for f in /proc/"$1"/task/*/status; do
    v=$(awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n + 0 }' "$f" 2>/dev/null)
    n=$((n + ${v:-0}))
  done
  echo $n
}
# ticks PID: its user and system time in clock ticks (fields 14 and 15 of
# /proc/PID/stat, after the command name in parentheses).
ticks() {
  sed 's/^.*) //' /proc/"$1"/stat | awk '{print $12 + $13}'
}
