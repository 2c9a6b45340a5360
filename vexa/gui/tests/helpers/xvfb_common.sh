# Screen checks of the demo scripts, sourced after xvfb_demo.sh (which sets $out and $wid).

# Sets $wx and $wy to the window's position on the screen.
window_position() {
  local geo
  geo=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  read -r wx wy <<< "$geo"
}

# The colour (rrggbb, lower case) of the screen at a position in the window.
pixel_at() {
  import -window root -crop "1x1+$(($1 + wx))+$(($2 + wy))" -depth 8 txt:- | tail -1 |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Each "what x y colour" line the demo printed last for what: the screen shows the colour
# there (asked again for up to 5 s). Sets fail=1 otherwise.
check_pixels() {
  local what line x y want got
  window_position
  for what in "$@"; do
    line=$(grep "^$what " "$out" | tail -1)
    [ -n "$line" ] || { echo "missing: $what"; fail=1; continue; }
    read -r _ x y want <<< "$line"
    got=""
    for _ in $(seq 1 50); do
      got=$(pixel_at "$x" "$y")
      [ "$got" = "$want" ] && break
      sleep 0.1
    done
    [ "$got" = "$want" ] || { echo "$what at $x,$y: $got, not $want"; fail=1; }
  done
}
