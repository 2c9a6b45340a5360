#!/usr/bin/env bash
# Runs a command on a new Xvfb of its own: xserver.sh "SERVER ARGS" COMMAND [ARGS...].
# The server picks a free display number itself (-displayfd) and says which once it takes
# connections, so that any number of these run side by side without racing for a number
# (xvfb-run -a looks for a free one first and starts the server after: two at once may
# pick the same). The server runs with -noreset: without it, it resets when its last
# client leaves, and a client that connects during the reset may be refused (on a busy
# machine the reset takes long enough for a test's next tool to meet it). The server
# ends with the command, whose exit code this returns; when that is not 0, the server's
# log is printed after the command's output.
set -u
server_args=$1
shift
dir=$(mktemp -d)
# (unquoted: the server's arguments are words)
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3> "$dir/display" 2> "$dir/server.log" &
xpid=$!
stop_server() { kill "$xpid" 2> /dev/null; wait "$xpid" 2> /dev/null; rm -rf "$dir"; }
for _ in $(seq 1 600); do
  [ -n "$(head -1 "$dir/display" 2> /dev/null)" ] && break
  if ! kill -0 "$xpid" 2> /dev/null; then
    echo "xserver: Xvfb did not start:"; cat "$dir/server.log"; stop_server; exit 1
  fi
  sleep 0.1
done
number=$(head -1 "$dir/display")
[ -n "$number" ] || { echo "xserver: Xvfb gave no display within a minute"; stop_server; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY
"$@"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "xserver: the command ended with $rc; the server's log:"
  cat "$dir/server.log"
fi
stop_server
exit "$rc"
