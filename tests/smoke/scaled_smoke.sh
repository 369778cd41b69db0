#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Scaled-screen smoke test: the built game under Xvfb at QT_SCALE_FACTOR 1.25 and 1.5, a
# game started and walked from the keyboard, views switched; then the window's pixels as
# the X server holds them are compared with the same window repainted whole (unmapped
# and mapped again, which exposes it all). Each move composes and flushes only what it
# changed, so this shows that what reaches the server adds up to the whole window, the
# device pixels that a change's edges only partly cover included. The clock label,
# which may change between the two pictures, is left out. The walk must move the player:
# its position label changes.
# Usage: tests/smoke/scaled_smoke.sh BUILD_DIR   (screenshots go to BUILD_DIR/scaled-smoke/)
set -euo pipefail

script_name=scaled
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
open_smoke_run "${1:-build}" scaled-smoke

# The window's client area as the X server holds it, the clock label's rows blacked out:
# logical rows 278 to 296 at the scale.
window_shot() {
  local geometry x y w h top bottom
  geometry=$(xdotool getwindowgeometry --shell "$window")
  x=$(sed -n 's/^X=//p' <<<"$geometry") y=$(sed -n 's/^Y=//p' <<<"$geometry")
  w=$(sed -n 's/^WIDTH=//p' <<<"$geometry") h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  top=$(awk -v s="$scale" 'BEGIN { print int(278 * s) }')
  bottom=$(awk -v s="$scale" 'BEGIN { print int(296 * s + 1) }')
  kill -STOP "$pid"   # no clock tick, no repaint while the picture is taken
  "$import" -window root "$out/screen.png"
  kill -CONT "$pid"
  "$convert" "$out/screen.png" -crop "${w}x${h}+${x}+${y}" +repage -fill black \
    -draw "rectangle 0,$top $((w - 1)),$bottom" "$out/$1.png"
}

# Takes window_shot pictures named $1 until the window has drawn what it was sent and is
# at rest (until_at_rest), within wait_limit.
rested_shot() { until_at_rest "$out/$1.png" "$wait_limit" window_shot "$1"; }

# The player's position label of window picture $1 (logical rows 196 to 216, columns up
# to 186, at the scale) into picture $2.
position_label() {
  local w h
  w=$(awk -v s="$scale" 'BEGIN { print int(186 * s) }')
  h=$(awk -v s="$scale" 'BEGIN { print int(20 * s) }')
  "$convert" "$1" -crop "${w}x${h}+0+$(awk -v s="$scale" 'BEGIN { print int(196 * s) }')" +repage "$2"
}
settings_gone() { ! xdotool search --onlyvisible --name '^Game settings$' >/dev/null 2>&1; }

for scale in 1.25 1.5; do
  QT_SCALE_FACTOR=$scale "$game" 2>"$out/stderr-$scale.txt" &
  pid=$!
  pids+=("$pid")
  game_stderr="$out/stderr-$scale.txt"
  window=$(find_window VORTELL) || fail "the main window did not appear at $scale"
  settled_shot "$window" "$out/start-$scale.png" || fail "the main window was not painted at $scale"
  xdotool key Return                 # the settings dialog
  find_window 'Game settings' >/dev/null || fail "Enter did not open the settings dialog at $scale"
  settled_shot root "$out/settings-$scale.png" || fail "the settings dialog was not painted at $scale"
  xdotool key ctrl+a 3 Return        # three dimensions, size 8
  wait_until "$wait_limit" settings_gone || fail "Enter did not close the settings dialog at $scale"
  rested_shot "game-$scale" || fail "the game's first frame did not come to rest at $scale"
  position_label "$out/game-$scale.png" "$out/position-before-$scale.png"
  # Every direction of the three axes from the start cell comes before the walk goes
  # back to a view it has seen, so some key moves the player: a cell has an open way.
  moves=0
  for key in Left Right Up Down F2 Left Right Up Down F3 Up Left Down Right F1 Left Up; do
    xdotool key "$key"
    rested_shot "step-$scale" || fail "the window did not come to rest after $key at $scale"
    position_label "$out/step-$scale.png" "$out/position-after-$scale.png"
    if ! same_picture "$out/position-before-$scale.png" "$out/position-after-$scale.png" >/dev/null; then
      moves=$((moves + 1))
    fi
    mv "$out/position-after-$scale.png" "$out/position-before-$scale.png"
  done
  [ "$moves" -gt 0 ] || fail "at $scale no key of the walk moved the player (its position label never changed)"
  rested_shot "walked-$scale" || fail "the walked window did not come to rest at $scale"
  xdotool windowunmap --sync "$window"
  xdotool windowmap --sync "$window"
  rested_shot "whole-$scale" || fail "the window was not repainted at $scale after it was mapped again"
  differing=$("$compare" -metric AE "$out/walked-$scale.png" "$out/whole-$scale.png" null: 2>&1 || true)
  [ "$differing" = "0" ] || fail "at $scale the walked window differs from it repainted whole in $differing pixels"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
echo "scaled: passed, $moves moves at 1.5 (screenshots in $out)"
