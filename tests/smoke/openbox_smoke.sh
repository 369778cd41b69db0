#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Window manager smoke test: the built game under Xvfb and openbox. Every dialog is
# transient for the main window, its frame is centred on the screen from its first
# opening on (the same place at the second), no window offers to maximise, and the
# keys Ctrl+H, Ctrl+A and Ctrl+S open Help, About and the highscores (Ctrl+S not during
# a game), Escape closes the settings and gives a game up after asking, and Ctrl+Q in a
# dialog ends the game. Skips, saying why, where openbox or wmctrl is missing (under VORTELL_STRICT=1 it fails).
# Usage: tests/smoke/openbox_smoke.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game="$build/app/vortell"
here=$(cd "$(dirname "$0")" && pwd)

script_name=openbox
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$here/xvfb_lib.sh"
if [ -z "${VORTELL_INNER_openbox:-}" ]; then
  command -v openbox >/dev/null && command -v wmctrl >/dev/null && command -v xprop >/dev/null ||
    skip "no openbox, wmctrl or xprop"
fi
run_on_xvfb "$0" "$build"
enter_scratch_dir
game_stderr="$workdir/stderr.txt"

start_openbox
# Whether window $1 has the keyboard.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
"$game" 2>"$game_stderr" &
game_pid=$!
pids+=("$game_pid")
main=$(find_window VORTELL) || fail "the main window did not appear"
wait_until "$wait_limit" active "$main" || fail "the main window did not get the keyboard"
main_hex=$(printf '0x%x' "$main")
read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# "x y": where the client area of window $1 lies on the screen.
client_corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'; }
no_maximise() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "$2 offers to maximise"
  return 0
}
no_maximise "$main" "the main window"

# Whether openbox has framed window $1 and left it in place: its frame extents are set
# and its corner is the same at two readings.
placed() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' || return 1
  local corner
  corner=$(client_corner "$1")
  [ "$corner" = "${last_corner:-}" ] && return 0
  last_corner=$corner
  return 1
}

# Whether no window titled $1 but the main window is shown.
closed() { ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qvx "$main"; }

# Opens the window titled $1 with the key $2, checks it, closes it with the key $3 (or
# its close box when $3 is "close"); prints the client corner it had.
open_and_check() {
  local title=$1 key=$2 closing=$3 id
  xdotool key "$key"
  id=$(find_window "$title" "$main") || fail "$key did not open \"$title\""
  last_corner=""
  wait_until "$wait_limit" placed "$id" || fail "openbox did not place \"$title\""
  wait_until "$wait_limit" active "$id" || fail "\"$title\" did not get the keyboard"
  [ "$(xprop -id "$id" WM_TRANSIENT_FOR | awk '{ print $NF }')" = "$main_hex" ] ||
    fail "\"$title\" is not transient for the main window: $(xprop -id "$id" WM_TRANSIENT_FOR)"
  no_maximise "$id" "\"$title\""
  local corner extents
  corner=$(client_corner "$id")
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')  # left right top bottom
  echo "$corner $(xwininfo -id "$id" | awk '/^  Width/ { w = $2 } /^  Height/ { h = $2 } END { print w, h }') $extents"
  if [ "$closing" = close ]; then wmctrl -i -c "$id"; else xdotool key "$closing"; fi
  wait_until "$wait_limit" closed "$title" || fail "\"$title\" did not close"
  wait_until "$wait_limit" active "$main" || fail "the main window did not get the keyboard back from \"$title\""
}

# The frame's centre, doubled to stay in whole pixels, at most one pixel off the screen's.
check_centred() {
  local title=$1 x y w h left right top bottom
  read -r x y w h left right top bottom <<<"$2"
  local twice_x=$((2 * (x - left) + w + left + right - screen_w))
  local twice_y=$((2 * (y - top) + h + top + bottom - screen_h))
  [ "${twice_x#-}" -le 1 ] && [ "${twice_y#-}" -le 1 ] ||
    fail "\"$title\" frame is not centred: client at $x, $y, ${w}x$h, frame extents $left $right $top $bottom"
}

for dialog in "Game settings:Return:close" "Help:ctrl+h:Return" "Highscores:ctrl+s:close"; do
  IFS=: read -r title key closing <<<"$dialog"
  first=$(open_and_check "$title" "$key" "$closing")
  second=$(open_and_check "$title" "$key" "$closing")
  check_centred "$title" "$first"
  [ "$(cut -d' ' -f1,2 <<<"$first")" = "$(cut -d' ' -f1,2 <<<"$second")" ] ||
    fail "\"$title\" opened at $(cut -d' ' -f1,2 <<<"$first") first and at $(cut -d' ' -f1,2 <<<"$second") then"
  echo "openbox: \"$title\" client at $(cut -d' ' -f1,2 <<<"$first") at both openings, frame centred"
done
open_and_check VORTELL ctrl+a Return >/dev/null   # the About box

# During a game the highscores are not to be viewed, by button or by key. Ctrl+H after
# Ctrl+S opens Help only once Ctrl+S is done and has opened no modal window.
xdotool key Return
settings=$(find_window 'Game settings' "$main") || fail "Enter did not open the settings dialog"
wait_until "$wait_limit" active "$settings" || fail "the settings dialog did not get the keyboard"
xdotool key Return
wait_until "$wait_limit" active "$main" || fail "the main window did not get the keyboard back from the settings"
xdotool key ctrl+s ctrl+h
highscores_shown() { xdotool search --onlyvisible --name '^Highscores$' >/dev/null 2>&1; }
help=$(find_window Help "$main") || {
  highscores_shown && fail "Ctrl+S opened the highscores during a game"
  fail "Ctrl+H during a game did not open Help"
}
highscores_shown && fail "Ctrl+S opened the highscores during a game"
wait_until "$wait_limit" active "$help" || fail "Help did not get the keyboard"
xdotool key Return
wait_until "$wait_limit" active "$main" || fail "the main window did not get the keyboard back from Help"


# The game started above is still running.
# Escape during a game asks; Enter gives the default, No, and the game runs on (the
# highscores stay shut); Escape again and Yes give it up (they open again).
ask_give_up() {
  xdotool key Escape
  question=$(find_window VORTELL "$main") || fail "Escape during a game asked nothing"
  wait_until "$wait_limit" active "$question" || fail "the question did not get the keyboard"
  xdotool key "$1"
  wait_until "$wait_limit" active "$main" || fail "the main window did not get the keyboard back from the question"
}
ask_give_up Return
xdotool key ctrl+s
find_window Highscores "$main" 2 >/dev/null && fail "the game was given up on No"
ask_give_up alt+y
open_and_check Highscores ctrl+s close >/dev/null
echo "openbox: Escape during a game asks, No keeps the game and Yes gives it up"

# Escape in the settings closes them as the close box does: no game starts, so the
# highscores may then be viewed.
open_and_check "Game settings" Return Escape >/dev/null
open_and_check Highscores ctrl+s close >/dev/null
echo "openbox: Escape closes the settings and starts no game"

# Ctrl+Q in a dialog closes it as its close box does, then ends the game as the main
# window's close box does.
xdotool key ctrl+h
help=$(find_window Help "$main") || fail "Ctrl+H did not open Help"
wait_until "$wait_limit" active "$help" || fail "Help did not get the keyboard"
xdotool key ctrl+q
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "Ctrl+Q in Help: the game exited with status $status"
echo "openbox: passed"
