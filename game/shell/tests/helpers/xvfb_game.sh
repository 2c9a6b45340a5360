# Shared by the X server tests of the game programs (sourced after the script restarted
# itself under xvfb-run): a scratch folder removed at the end, the program's folders in
# it, the SDL backend, a settings table of window mode 1 made by the winmode helper
# ($winmode), and `logged`. LSAN_SUPP names other leak suppressions than the desktop's.
export LSAN_OPTIONS="suppressions=${LSAN_SUPP:-$(dirname "$0")/../../../../vexa/core/tests/helpers/lsan_desktop.supp}${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME=$tmp/xdg HOME=$tmp VEXA_BACKEND=sdl SDL_AUDIODRIVER=dummy
data=$XDG_DATA_HOME/quorbel4
log=$data/log/quorbel_log.txt
mkdir -p "$data"
"$winmode" "$data" 1 > /dev/null || { echo "no settings table"; exit 1; }
fail=0

# Waits until the log holds a line (count times, 1 unless given), up to LOGGED_TENTHS
# tenths of a second (100 unless set); a line that does not come fails the test.
logged() {
  local want=${2:-1}
  for _ in $(seq 1 "${LOGGED_TENTHS:-100}"); do
    local got
    got=$(LC_ALL=C grep -ac "$1" "$log" 2>/dev/null)
    [ "${got:-0}" -ge "$want" ] && return 0
    sleep 0.1
  done
  echo "not logged $want times: $1"; fail=1; return 1
}
