#!/usr/bin/env bash
# What an idle window costs: processor time, wake-ups and memory of each demo over 10 s,
# beside Tk's wish showing a window of the same size, both under Xvfb without a window
# manager; and the launcher quorbel-d of the program folder (build/dist), idle and while
# it waits for an edition (a stand-in that only sleeps, started by a click on area 1). A
# figure, not a test: it prints one line per program.
#   bench/idle.sh [build folder] [seconds]      (default: build, 10)
# Processor: user + system time from /proc/PID/stat over the span, in per cent of one core.
# Wake-ups: the voluntary context switches of all the process's threads over the span (a
# thread that sleeps and is woken counts one), per second. Memory: VmRSS at the end, and
# the number of threads.
set -u
build=${1:-build}
span=${2:-10}
if [ -z "${XVFB_INNER:-}" ]; then
  XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$span"
fi
hz=$(getconf CLK_TCK)

. "$(dirname "$0")/proc_counts.sh"

# measure <name> <command...>: starts it, lets it settle for 3 s, then measures.
measure() {
  local name=$1
  shift
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep 3
  measure_running "$name" $pid
}
# measure_running <name> <pid>: measures the running process, then ends it.
measure_running() {
  local name=$1 pid=$2
  if ! kill -0 $pid 2>/dev/null; then
    printf '%-14s did not run\n' "$name"
    return
  fi
  local t0 s0 t1 s1 rss threads
  t0=$(ticks $pid)
  s0=$(switches $pid)
  sleep "$span"
  t1=$(ticks $pid)
  s1=$(switches $pid)
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' /proc/$pid/status)
  threads=$(ls /proc/$pid/task | wc -l)
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  awk -v n="$name" -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v hz="$hz" -v span="$span" -v rss="$rss" -v th="$threads" \
    'BEGIN { printf "%-14s %6.2f %% CPU %7.1f wake-ups/s %7.1f MB RSS %3d threads\n", n, 100 * t / hz / span, s / span, rss / 1024, th }'
}

tcl=$(mktemp --suffix=.tcl)
trap 'rm -f "$tcl"' EXIT
# wish: a 320 x 200 window with a label and a button (no caret), and one whose entry has the
# keyboard focus (its caret blinks, as a focused line input's does).
cat > "$tcl" <<'TCL'
wm geometry . 320x200+40+40
label .l -text "Fenster"
button .b -text "OK"
pack .l .b
if {[lindex $argv 0] eq "entry"} { entry .e; pack .e; focus -force .e }
TCL

export VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy
for demo in windemo viewdemo linedemo listdemo editdemo rtfeditdemo dialogdemo widgetdemo; do
  if [ -x "$build/demos/$demo" ]; then
    measure "$demo" "$build/demos/$demo"
  else
    printf '%-14s not built (make run builds the demos)\n' "$demo"
  fi
done
measure "wish" wish "$tcl"
measure "wish entry" wish "$tcl" entry

# The launcher from a copy of the program folder whose editions only sleep: idle, then
# while it waits for the edition started by a click on area 1.
dist=$build/dist
if [ -x "$dist/quorbel-d" ] && command -v xdotool > /dev/null; then
  prog=$(mktemp -d)
  trap 'rm -f "$tcl"; rm -rf "$prog"' EXIT
  cp "$dist/quorbel-d" "$prog/"
  ln -s "$(cd "$dist" && pwd)/graphic" "$prog/graphic"
  printf '#!/bin/sh\nexec sleep 1000\n' > "$prog/quorbel-d1"
  chmod +x "$prog/quorbel-d1"
  measure "launcher" env XDG_DATA_HOME="$prog/xdg" "$prog/quorbel-d"
  XDG_DATA_HOME="$prog/xdg" "$prog/quorbel-d" > /dev/null 2>&1 &
  pid=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  xdotool mousemove --window "$wid" 400 180 click 1 2> /dev/null
  sleep 3
  game=$(pgrep -P $pid)
  [ -n "$game" ] || printf '%-14s started no edition\n' "launcher+game"
  measure_running "launcher+game" $pid
  [ -n "$game" ] && kill $game 2> /dev/null
else
  printf '%-14s not built (make run builds it)\n' "launcher"
fi
