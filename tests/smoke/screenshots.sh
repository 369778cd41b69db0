#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the real windows under Xvfb: the main window during
# a 3-axis game, the settings dialog, the highscores window, the help dialog and the
# About message. Usage: tests/smoke/screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-docs}"
out=$(cd "${2:-docs}" && pwd)
game="$build/app/vortell"
hstool="$build/tools/hstool/hstool"

script_name=screenshots
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
run_on_xvfb "$0" "$build" "$out"
wait_window() { find_window "$@" || fail "no window named $1"; }
window_shot() { settled_shot "$1" "$out/$2.png" || fail "window $2 was not painted"; }
click() { xdotool mousemove "$1" "$2" click 1; }
# Waits until the main window $1 is painted and at rest.
wait_painted() { settled_shot "$1" "$workdir/main.png" || fail "the main window was not painted"; }
board_drawn() { "$import" -window "$1" "$workdir/main.png" && [ "$(pixel_of "$workdir/main.png" 205 25)" = "128,128,128" ]; }
gone() { ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qvx "$2"; }

workdir=$(mktemp -d)
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$workdir"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$workdir"' EXIT

"$hstool" write hs.dat <<'JSON'
{"dims": 2, "size": 8, "time": 41, "name": "Ann"}
{"dims": 2, "size": 10, "time": 77, "name": "Bob"}
{"dims": 3, "size": 5, "time": 63, "name": "Cy"}
{"dims": 4, "size": 4, "time": 95, "name": "Dee"}
JSON

# The highscores window can only be viewed between games and, with no window manager
# to close it, ends its run of the game.
"$game" 2>/dev/null &
main=$(wait_window VORTELL)
wait_painted "$main"
click 58 347                       # "View highscores"
scores=$(wait_window Highscores)
window_shot "$scores" highscores
kill %1; wait %1 2>/dev/null || true

"$game" 2>/dev/null &
main=$(wait_window VORTELL)
wait_painted "$main"
xdotool windowfocus --sync "$main" || true
xdotool key Return                 # settings
settings=$(wait_window 'Game settings')
xdotool type 3                     # replaces the selected 2
xdotool key Tab ctrl+a
xdotool type 5
window_shot "$settings" settings
xdotool key Return                 # a 3-axis game of size 5
wait_until "$wait_limit" board_drawn "$main" || fail "no board after starting a game"
xdotool key Right Up Right Up Left Down
window_shot "$main" main-window

click 148 319                      # "Help"
help=$(wait_window Help)
window_shot "$help" help
xdotool key Return
wait_until "$wait_limit" gone Help "$main" || fail "Enter did not close the help dialog"
click 148 347                      # "About"
about=$(wait_window VORTELL "$main")
window_shot "$about" about
xdotool key Return
echo "screenshots: written to $out"
