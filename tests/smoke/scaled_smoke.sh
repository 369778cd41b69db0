#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Scaled-screen smoke test: what a player sees of the built game under Xvfb at
# QT_SCALE_FACTOR 2, 3, 1.25, 1.5 and 1.75, against the same windows at 1.
# - Every window's text (window_shots' pictures, the regions below): as many lines at
#   each ratio as at 1x, each line as wide and as tall as at 1x times the ratio, within
#   15 % at 2 and 3 and 25 % at the others, so that nothing is clipped or wrapped
#   otherwise; at 2 and 3 the widgets' text drawn at the device's resolution: of the
#   ratio x ratio blocks holding ink, at least a quarter hold detail of their own (a 1x
#   picture scaled up holds none).
# - The game's own pictures at 2 and 3, the board of games of 2, 3 and 4 axes, the score
#   table (its text included) and the help's illustration: each logical pixel an exact
#   block of its 1x colour; at 1.25, 1.5 and 1.75 their lines one logical pixel wide (the
#   board's axes, the score table's box) as heavy wherever they lie: across the line,
#   its colour adds up to the ratio's worth of device pixels within 10 %.
# - At 1.25 and 1.5, a game started and walked from the keyboard, views switched; then
#   the window's pixels as the X server holds them are compared with the same window
#   repainted whole (unmapped and mapped again, which exposes it all): what each move
#   sent to the server adds up to the whole window, the device pixels that a change's
#   edges only partly cover included. The clock label, which may change between the two
#   pictures, is left out. The walk must move the player: its position label changes.
# Prints every measurement; a failure says which window, region, ratio and figure.
# Usage: tests/smoke/scaled_smoke.sh BUILD_DIR   (pictures go to BUILD_DIR/scaled-smoke/)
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

# The text regions of each window, in its logical pixels, "X,Y,W,H": labels, button
# faces inside their bevels, the help text, the score table, the boxes' messages.
text_regions=(
  "main-rest 12,312,90,14 120,312,56,14 12,340,90,14 120,340,56,14"
  "main-3 0,0,186,24 12,32,72,16 0,170,186,130"
  "main-4 12,32,72,16 12,56,72,16 12,80,72,16 12,104,72,16 12,128,72,16 12,152,72,16 0,178,186,122"
  "settings 0,0,128,60 135,12,24,14 135,36,24,14 110,80,64,16"
  "highscores 8,8,586,200"
  "entry-a 8,8,586,200"
  "help 0,0,326,128 0,378,326,32 130,436,64,16"
  "about 0,0,252,60"
  "give-up 45,0,143,40"
  "failed-save 45,0,402,40"
  "wait 8,8,265,24"
)
# The game's own pictures: the board's square with the margin round it, up to the axes;
# the score table's canvas; the help's illustration.
picture_regions=(
  "main-2 200,20,330,325"
  "main-3 200,20,330,325"
  "main-4 200,20,330,325"
  "highscores 0,0,602,215"
  "entry-a 0,0,602,215"
  "help 32,144,260,226"
)
# Lines one logical pixel wide in the game's pictures, one a region: the board's axes, the
# score table's box on the left and at the top.
line_regions=(
  "main-3 192,30,7,300 220,348,280,7"
  "highscores 2,30,6,150 30,2,500,6"
)
measure="$build/tests/tools/shots/shot_measure"
shots="$out/windows"
"$smoke_dir/window_shots.sh" "$build" "$shots" 1 2 3 1.25 1.5 1.75 >"$out/window_shots.txt" 2>&1 ||
  { cat "$out/window_shots.txt" >&2; fail "the windows could not all be shot"; }
judged=0
for ratio in 2 3 1.25 1.5 1.75; do
  case $ratio in
    2 | 3) tolerance=0.15 detail=0.25 ;;
    *) tolerance=0.25 detail=0 ;;
  esac
  for entry in "${text_regions[@]}"; do
    read -r name regions <<<"$entry"
    sharpness=$detail
    case $name in highscores | entry-a) sharpness=0 ;; esac # text on the game's picture, in blocks
    # shellcheck disable=SC2086 # one argument a region
    if ! "$measure" lines "$shots/1/$name.png" "$shots/$ratio/$name.png" "$ratio" "$tolerance" "$sharpness" \
      $regions >"$out/lines-$name-$ratio.txt" 2>&1; then
      sed 's/^/  /' "$out/lines-$name-$ratio.txt" >&2
      fail "the text of window $name at $ratio is not the 1x text scaled (above: each region's lines, 1x and at $ratio)"
    fi
    judged=$((judged + 1))
  done
  if [ "$ratio" != 2 ] && [ "$ratio" != 3 ]; then
    for entry in "${line_regions[@]}"; do
      read -r name regions <<<"$entry"
      # shellcheck disable=SC2086 # one argument a region
      if ! "$measure" weight "$shots/1/$name.png" "$shots/$ratio/$name.png" "$ratio" $regions \
        >"$out/weight-$name-$ratio.txt" 2>&1; then
        sed 's/^/  /' "$out/weight-$name-$ratio.txt" >&2
        fail "a one-pixel line of window $name at $ratio is not equally heavy along its length"
      fi
    done
    continue
  fi
  for entry in "${picture_regions[@]}"; do
    read -r name region <<<"$entry"
    if ! "$measure" blocks "$shots/1/$name.png" "$shots/$ratio/$name.png" "$ratio" "$region" \
      >"$out/blocks-$name-$ratio.txt" 2>&1; then
      sed 's/^/  /' "$out/blocks-$name-$ratio.txt" >&2
      fail "the picture $region of window $name at $ratio is not its 1x picture in exact $ratio x $ratio blocks"
    fi
  done
done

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
echo "scaled: passed, the text of $judged windows at 5 ratios, the pictures at every ratio, $moves moves at 1.5 (screenshots in $out)"
