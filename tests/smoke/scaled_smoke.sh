#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Scaled-screen smoke test: the built game under Xvfb at QT_SCALE_FACTOR 1.25 and 1.5, a
# game started and walked from the keyboard, views switched; then the window's pixels as
# the X server holds them are compared with the same window repainted whole (unmapped
# and mapped again, which exposes it all). Each move composes and flushes only what it
# changed, so this shows that what reaches the server adds up to the whole window, the
# device pixels that a change's edges only partly cover included. The clock label,
# which may change between the two pictures, is left out.
# Usage: tests/smoke/scaled_smoke.sh BUILD_DIR   (screenshots go to BUILD_DIR/scaled-smoke/)
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game="$build/app/vortell"
out="$build/scaled-smoke"

script_name=scaled
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
if [ -z "${VORTELL_INNER_scaled:-}" ]; then
  rm -rf "$out" && mkdir -p "$out"
fi
run_on_xvfb 90 "$0" "$build"
enter_scratch_dir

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
  sleep 1
  for key in Left Right Up Down F2 Left Right Up Down F3 Up Left Down Right F1 Left Up; do
    xdotool key "$key"
    sleep 0.1
  done
  sleep 0.3
  window_shot "walked-$scale"
  xdotool windowunmap --sync "$window"
  xdotool windowmap --sync "$window"
  sleep 0.5
  window_shot "whole-$scale"
  differing=$("$compare" -metric AE "$out/walked-$scale.png" "$out/whole-$scale.png" null: 2>&1 || true)
  [ "$differing" = "0" ] || fail "at $scale the walked window differs from it repainted whole in $differing pixels"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
echo "scaled: passed (screenshots in $out)"
