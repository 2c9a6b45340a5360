#!/usr/bin/env bash
# What the game programs cost while nothing or little moves: processor time, wake-ups and
# memory of each edition (quorbel-d1, -d2, -d3 of the program folder) in two states, under
# Xvfb without a window manager, with a fresh data folder and the default settings:
#   menu    the main menu at rest (the rotor stopped, the arrows turning), and
#   round   a round begun from the menu's Enter with a new player and a click on the
#           start button (D1: a letter falling; D2 and D3: the words waiting for a click).
# The same figures as bench/idle.sh; a figure, not a test: one line per program and state.
#   bench/game_idle.sh [build folder] [seconds] [editions...]   (default: build, 10, d1 d2 d3)
# Processor: the run time of all the process's threads from /proc/PID/task/*/schedstat over
# the span, in per cent of one core (beside it user + system time from /proc/PID/stat, which
# the kernel counts in samples of a tick).
# Wake-ups: the voluntary context switches of all the process's threads over the span, per
# second; beside them all its context switches, voluntary and involuntary, per second.
# Memory: VmRSS at the end and the peak so far (VmHWM), and the number of threads.
# Figures (bench/game_idle.sh build 10, twice, at a load below 1.5; per cent of a core,
# all switches a second), load 0.2-1.0; the two runs' lowest and highest:
#   d1 menu 2.33-2.36 %, 182/s     d1 round 3.76-4.46 %, 308-309/s
#   d2 menu 2.33-3.23 %, 181/s     d2 round 3.28-3.52 %, 255-289/s
#   d3 menu 2.02-2.23 %, 180-182/s d3 round 3.47-4.29 %, 274-311/s
# Memory: the menus 57.8-58.1 MB, the rounds 65.8-66.9 MB (D2's the smallest).
set -u
build=${1:-build}
span=${2:-10}
shift $(($# > 2 ? 2 : $#))
editions=("$@")
[ ${#editions[@]} -gt 0 ] || editions=(d1 d2 d3)
build=$(cd "$build" && pwd)
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$span" "${editions[@]}"
fi
hz=$(getconf CLK_TCK)
tmpdir=$(mktemp -d)
trap 'rm -rf "$tmpdir"' EXIT
export VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy

. "$(dirname "$0")/proc_counts.sh"
# The time all the process's threads ran, in ns, from the scheduler's own count
# (/proc/PID/task/TID/schedstat): exact where the ticks above are samples of 10 ms.
runtime() {
  for t in /proc/"$1"/task/*; do echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2> /dev/null)"; done
}
# The run time between two runtime lists: threads that ended meanwhile are not counted
# (their time is gone with them); new ones count from their start.
ran() {
  awk 'NR == FNR { a[$1] = $2; next } { n += $2 - ($1 in a ? a[$1] : 0) } END { printf "%d", n }' "$1" "$2"
}
# measure <name> <pid>: the figures of the running program over the span.
measure() {
  local t0 s0 a0 t1 s1 a1 r rss hwm threads
  t0=$(ticks "$2")
  s0=$(switches "$2")
  a0=$(all_switches "$2")
  runtime "$2" > "$tmpdir/r0"
  sleep "$span"
  t1=$(ticks "$2")
  s1=$(switches "$2")
  a1=$(all_switches "$2")
  runtime "$2" > "$tmpdir/r1"
  r=$(ran "$tmpdir/r0" "$tmpdir/r1")
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' /proc/"$2"/status)
  hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' /proc/"$2"/status)
  threads=$(ls /proc/"$2"/task | wc -l)
  awk -v n="$1" -v t=$((t1 - t0)) -v r="$r" -v s=$((s1 - s0)) -v a=$((a1 - a0)) -v hz="$hz" -v span="$span" \
    -v rss="$rss" -v hwm="$hwm" -v th="$threads" \
    'BEGIN { printf "%-18s %6.2f %% CPU (ticks %5.2f %%) %7.1f wake-ups/s %7.1f switches/s %7.1f MB RSS (peak %5.1f) %3d threads\n", n, 100 * r / 1e9 / span, 100 * t / hz / span, s / span, a / span, rss / 1024, hwm / 1024, th }'
}

# Waits up to 20 s for a line in the log (count times, 1 unless given).
logged() {
  local got
  for _ in $(seq 1 200); do
    got=$(LC_ALL=C grep -ac "$1" "$log" 2> /dev/null)
    [ "${got:-0}" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  echo "not logged: $1" >&2
  return 1
}
key() { # a key to the game's window, again until the log holds one more line with a text
  local want
  want=$(($(LC_ALL=C grep -ac "$2" "$log") + 1))
  for _ in $(seq 1 10); do
    xdotool windowfocus --sync "$wid" 2> /dev/null
    xdotool key "$1"
    for _ in $(seq 1 20); do
      [ "$(LC_ALL=C grep -ac "$2" "$log")" -ge "$want" ] && return 0
      sleep 0.1
    done
  done
  return 1
}
click() { # a click at ($1, $2) of the window, again until the log holds one more "Start gedr"
  local want
  want=$(($(LC_ALL=C grep -ac "Start gedr" "$log") + 1))
  for _ in $(seq 1 10); do
    xdotool mousemove --window "$wid" $(($1 + ox)) $(($2 + oy))
    sleep 0.1
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
    # The pointer leaves the window, so that no button stays lit under it.
    xdotool mousemove 1270 1010
    for _ in $(seq 1 20); do
      [ "$(LC_ALL=C grep -ac "Start gedr" "$log")" -ge "$want" ] && return 0
      sleep 0.1
    done
  done
  return 1
}

# The start button of each edition.
declare -A bx=([d1]=698 [d2]=510 [d3]=698) by=([d1]=262 [d2]=162 [d3]=262)

run_edition() {
  local ed=$1 title tmp pid
  title="Quorbel-${ed^^}"
  tmp=$(mktemp -d)
  export XDG_DATA_HOME=$tmp/xdg HOME=$tmp
  log=$XDG_DATA_HOME/quorbel4/log/quorbel_log.txt
  "$build/dist/quorbel-$ed" > "$tmp/out.txt" 2>&1 &
  pid=$!
  if ! logged "Hauptschleife"; then
    printf '%-18s did not run\n' "$ed"
    kill "$pid" 2> /dev/null
    rm -rf "$tmp"
    return
  fi
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --pid "$pid" --name "^$title$" 2> /dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  # The game's picture (1024 x 768) lies in the middle of a larger window.
  read -r ox oy <<< "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
  ox=$(((${ox:-1024} - 1024) / 2)) oy=$(((${oy:-768} - 768) / 2))
  xdotool mousemove 1270 1010
  # The opening curtain and the rotor's first turns are over after some seconds.
  sleep 8
  measure "$ed menu" "$pid"
  # A player, the game started, the round begun at the start button.
  key n "Neuen Namen eingeben" && sleep 1 && xdotool type --delay 50 Anna && sleep 0.3 &&
    xdotool key Return && logged "Name angelegt" && key Return "Laden" && logged "  chs_xs=" &&
    sleep 2 && click "${bx[$ed]}" "${by[$ed]}" && sleep 4 && measure "$ed round" "$pid" || printf '%-18s no round\n' "$ed round"
  if [ -n "${KEEP_LOGS:-}" ]; then
    cp "$log" "$KEEP_LOGS/$ed.log"
    import -window root "$KEEP_LOGS/$ed.png"
    echo "window $wid" >> "$KEEP_LOGS/$ed.log"
  fi
  kill "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  rm -rf "$tmp"
}

for ed in "${editions[@]}"; do
  run_edition "$ed"
done
