#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Real-window smoke test: starts the built game under Xvfb, starts a game from the
# keyboard (Enter opens the settings, Enter accepts 2 dimensions of size 8), checks a
# few pixels of the screen, moves with the arrow keys and ends the game.
# Usage: tests/smoke/xvfb_smoke.sh BUILD_DIR   (screenshots go to BUILD_DIR/smoke/)
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game="$build/app/vortell"
out="$build/smoke"
convert=/usr/bin/convert   # ImageMagick's; another "convert" may come first on PATH
import=/usr/bin/import
compare=/usr/bin/compare

if [ -z "${VORTELL_SMOKE_INNER:-}" ]; then
  rm -rf "$out" && mkdir -p "$out"
  export VORTELL_SMOKE_INNER=1
  status=0
  timeout 60 "$(dirname "$0")/with_xvfb.sh" "$0" "$build" || status=$?
  # A machine that cannot run an X server says nothing about the game.
  [ "$status" -eq 77 ] && { echo "smoke: skipped (no X server could be started here)"; exit 0; }
  exit "$status"
fi

script_name=smoke
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
pixel() { "$convert" "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# Number of pixels of exactly the colour $6 in the box ($2, $3) of size $4 x $5: every
# other pixel goes to a marker colour first, so that the count also works for black.
count_colour() {
  "$convert" "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill '#123456' +opaque "$6" \
    -fill white -opaque "$6" -fill black -opaque '#123456' -format '%[fx:int(mean*w*h+0.5)]' info:
}
shot() { "$import" -window root "$out/$1.png"; }

workdir=$(mktemp -d)
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$workdir"   # the game keeps hs.dat in its current directory
"$game" 2>"$out/stderr.txt" &
pid=$!
game_stderr="$out/stderr.txt"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$workdir"' EXIT

window=$(find_window VORTELL) || fail "the main window did not appear"
sleep 0.5
shot start
# No focusing by hand: the game takes the keyboard itself when it starts.

xdotool key Return          # opens the settings dialog
find_window 'Game settings' >/dev/null || fail "Enter did not open the settings dialog"
sleep 0.3
shot settings
xdotool key Return          # OK with the first showing's values: 2 dimensions, size 8

board=""
for _ in $(seq 100); do
  shot board
  if [ "$(pixel "$out/board.png" 205 25)" = "128,128,128" ]; then board=yes; break; fi
  sleep 0.1
done
[ -n "$board" ] || fail "no gray board at (204, 24) after starting a game"

# Size 8: the board fills (204, 24)-(524, 344) exactly, framed by black.
[ "$(pixel "$out/board.png" 523 343)" = "128,128,128" ] || fail "board does not reach (523, 343)"
[ "$(pixel "$out/board.png" 203 200)" = "0,0,0" ] || fail "left of the board is not black"
[ "$(pixel "$out/board.png" 300 345)" = "0,0,0" ] || fail "below the board is not black"
[ "$(pixel "$out/board.png" 540 200)" = "0,0,0" ] || fail "right of the slice area is not black"
red=$(count_colour "$out/board.png" 204 24 320 320 '#FF0000')
[ "$red" -gt 50 ] || fail "no red player disc on the board ($red red pixels)"
lime=$(count_colour "$out/board.png" 204 24 320 320 '#00FF00')
[ "$lime" -gt 50 ] || fail "no lime destination disc on the board ($lime lime pixels)"
black=$(count_colour "$out/board.png" 8 28 80 22 '#000000')
[ "$black" -lt $((80 * 22)) ] || fail "the view button X - Y [F1] is not shown"

# The board alone, without the clock, which changes on its own.
board_of() { "$convert" "$out/$1.png" -crop 320x320+204+24 +repage "$out/$1-board.png"; }
same_board() { "$compare" -metric AE "$out/$1-board.png" "$out/$2-board.png" null: 2>/dev/null; }
board_of board

# No refocusing here: the game itself must hand the keyboard back to the main window
# when the settings dialog closes, window manager or not.

# The start cell opens to at least one side: try each arrow, and where one moves the
# player, its opposite must bring the picture back.
moved=""
for pair in Left:Right Right:Left Up:Down Down:Up; do
  key=${pair%%:*} back=${pair##*:}
  xdotool key "$key"
  sleep 0.2
  shot "after-$key" && board_of "after-$key"
  if ! same_board board "after-$key"; then
    moved=yes
    xdotool key "$back"
    sleep 0.2
    shot "back-$key" && board_of "back-$key"
    same_board board "back-$key" || fail "$back did not undo $key"
  fi
done
[ -n "$moved" ] || fail "no arrow key moved the player"
kill -0 "$pid" 2>/dev/null || fail "the game ended while moving"

kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end"
echo "smoke: passed (screenshots in $out)"
