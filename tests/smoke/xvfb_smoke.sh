#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Real-window smoke test: starts the built game under Xvfb, starts a game from the
# keyboard (Enter opens the settings, Enter accepts 2 dimensions of size 8), checks a
# few pixels of the screen, moves with the arrow keys and ends the game.
# Usage: tests/smoke/xvfb_smoke.sh BUILD_DIR   (screenshots go to BUILD_DIR/smoke/)
set -euo pipefail

script_name=smoke
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
open_smoke_run "${1:-build}" smoke

# Number of pixels of exactly the colour $6 in the box ($2, $3) of size $4 x $5: every
# other pixel goes to a marker colour first, so that the count also works for black.
count_colour() {
  "$convert" "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill '#123456' +opaque "$6" \
    -fill white -opaque "$6" -fill black -opaque '#123456' -format '%[fx:int(mean*w*h+0.5)]' info:
}
pixel() { pixel_of "$@"; }
shot() { "$import" -window root "$out/$1.png"; }

"$game" 2>"$out/stderr.txt" &   # hs.dat goes to the scratch folder, its current directory
pid=$!
pids+=("$pid")
game_stderr="$out/stderr.txt"

window=$(find_window VORTELL) || fail "the main window did not appear"
settled_shot root "$out/start.png" || fail "the main window was not painted"
# No focusing by hand: the game takes the keyboard itself when it starts.

xdotool key Return          # opens the settings dialog
find_window 'Game settings' >/dev/null || fail "Enter did not open the settings dialog"
settled_shot root "$out/settings.png" || fail "the settings dialog was not painted"
xdotool key Return          # OK with the first showing's values: 2 dimensions, size 8

board_shown() { shot board && [ "$(pixel "$out/board.png" 205 25)" = "128,128,128" ]; }
wait_until "$wait_limit" board_shown || fail "no gray board at (204, 24) after starting a game"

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
board_of board

# No refocusing here: the game itself must hand the keyboard back to the main window
# when the settings dialog closes, window manager or not.

# The walls and passages of the start cell, read from the picture: every walled arrow
# first, then an open one, which must take the player one cell that way (so the walled
# ones moved nothing), and its opposite, which must bring the picture back.
open=$(open_arrows "$out/board-board.png") || fail "no red player disc on the board"
[ -n "$open" ] || fail "the start cell shows no open side"
for key in Left Right Up Down; do
  case " $open " in *" $key "*) ;; *) xdotool key "$key" ;; esac
done
key=${open%% *}
read -r column row < <(disc_cell "$out/board-board.png")
expected=$(cell_beyond "$column" "$row" "$key")
xdotool key "$key"
moved_to() { shot after && board_of after && [ "$(disc_cell "$out/after-board.png")" = "$expected" ]; }
wait_until "$wait_limit" moved_to || fail "$key did not take the player to cell $expected (walled arrows: not in '$open')"
back=$(opposite_arrow "$key")
xdotool key "$back"
moved_back() { shot back && board_of back && same_picture "$out/board-board.png" "$out/back-board.png"; }
wait_until "$wait_limit" moved_back || fail "$back did not undo $key"
kill -0 "$pid" 2>/dev/null || fail "the game ended while moving"

kill -TERM "$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "$wait_limit" ended || fail "the game did not end at SIGTERM"
echo "smoke: passed (screenshots in $out)"
