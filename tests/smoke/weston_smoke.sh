#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Wayland smoke test: weston runs inside Xvfb (its X11 back end), the built game runs
# on it natively (Qt's wayland platform, no X), a game is started and played from the
# keyboard, the settings and help dialogs open and close, every title bar's maximise
# button and a double-click on it leave the game running and the window at its size,
# the close box of the main window ends the game with status 0, and its minimise
# button leaves it running. Window places and titles come from weston's scene
# graph (weston --debug). Skips, saying why, where weston or Qt's Wayland plugin is missing
# (under VORTELL_STRICT=1 it fails).
# Usage: tests/smoke/weston_smoke.sh BUILD_DIR   (screenshots go to BUILD_DIR/weston/)
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game="$build/app/vortell"
out="$build/weston"
here=$(cd "$(dirname "$0")" && pwd)
# The Wayland app id the game announces: the desktop entry's name, set once in the
# top-level CMakeLists.txt.
app_id=$(sed -n 's/^set(VORTELL_APP_ID \([^)]*\))$/\1/p' "$here/../../CMakeLists.txt")
[ -n "$app_id" ] || { echo "weston: FAIL: no VORTELL_APP_ID in CMakeLists.txt" >&2; exit 1; }

script_name=weston
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$here/xvfb_lib.sh"
if [ -z "${VORTELL_INNER_weston:-}" ]; then
  command -v weston >/dev/null && command -v weston-debug >/dev/null || skip "no weston"
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null || skip "no Qt Wayland plugin (qt6-wayland)"
  rm -rf "$out" && mkdir -p "$out"
fi
run_on_xvfb "$0" "$build"
# The game's standard error holds its Wayland protocol log: too long to show on failure.
game_log="$out/wayland-client.txt"
enter_scratch_dir
socket=vortell-smoke

# No animations: weston hands the keyboard back to the main window only when the fade of
# a closed window (the wait panel's) ends, a second later, and keys sent meanwhile are
# lost. No on-screen keyboard either: it pops up over the windows for every text field.
cat >weston.ini <<'INI'
[shell]
close-animation=none
startup-animation=none
animation=none
focus-animation=none
[input-method]
path=/bin/true
INI
weston --backend=x11-backend.so --use-pixman --socket="$socket" --idle-time=0 --config="$workdir/weston.ini" \
  --width=1024 --height=768 --debug >"$out/weston.txt" 2>&1 &
pids+=($!)
wait_until "$wait_limit" test -S "$XDG_RUNTIME_DIR/$socket" ||
  fail "weston did not start: $(tail -n 3 "$out/weston.txt")"
output=""
# weston names its window in _NET_WM_NAME only, which xdotool's --name does not read.
output_window() { output=$(xdotool search --classname '^weston-1$' 2>/dev/null | head -n 1) && [ -n "$output" ]; }
wait_until "$wait_limit" output_window || fail "no weston window on the X screen"

# "x1 y1 x2 y2": where weston shows the top-level window titled $1, frame included;
# nothing when no such window is mapped.
window_box() {
  WAYLAND_DISPLAY=$socket timeout "$wait_limit" weston-debug scene-graph 2>/dev/null |
    awk -v title="top-level window '$1' of $app_id" '
      index($0, title) { found = 1; next }
      found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4, $5; exit }'
}
wait_box() {
  local box
  box_shown() { box=$(window_box "$1") && [ -n "$box" ]; }
  wait_until "$wait_limit" box_shown "$1" || return 1
  echo "$box"
}
box_gone() { [ -z "$(window_box "$1")" ]; }
wait_gone() { wait_until "$wait_limit" box_gone "$1"; }
shot() { "$import" -window "$output" "$out/$1.png"; }
# The game's surface that has the keyboard, by its protocol log: the last keyboard
# enter's ("wl_surface@N", or "nil" for one destroyed since). libwayland writes an
# object as interface@N up to 1.22 and as interface#N from 1.23 on.
keyboard_surface() { grep -o 'wl_keyboard[@#][0-9]*\.enter([0-9]*, [^,]*' "$game_log" | tail -n 1 | sed 's/.*, //'; }
keyboard_on() { [ "$(keyboard_surface)" = "$1" ]; }
keyboard_off() { local s; s=$(keyboard_surface); [ -n "$s" ] && [ "$s" != nil ] && [ "$s" != "$1" ]; }
pixel() { "$convert" "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

start_game() {
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client "$game" 2>"$game_log" &
  game_pid=$!
  pids+=("$game_pid")
  read -r left top right bottom < <(wait_box VORTELL) || fail "the main window did not appear on weston"
}
start_game
grep -qF "set_app_id(\"$app_id\")" "$game_log" || fail "the game did not run as a Wayland client"
xdotool search --name '^VORTELL$' >/dev/null 2>&1 && fail "the game opened an X window, not a Wayland one"
# Qt draws the frame itself: a 3-pixel border and a title bar of 30.
client_left=$((left + 3)) client_top=$((top + 30))
wait_until "$wait_limit" keyboard_off none || fail "the main window did not get the keyboard"
main_surface=$(keyboard_surface)

# weston's output fills its X window, at the corner of the X screen; it takes the pointer
# only once its window has the X focus and the pointer has come in anew.
output_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$output" ]; }
xdotool windowfocus "$output" mousemove 0 0
wait_until "$wait_limit" output_focused || fail "weston's window did not get the X focus"
# Qt's title bar: 18-pixel buttons, centred 15 pixels below the frame's top, the close
# box 17 pixels from the right edge, maximise 23 further left, minimise 23 more.
click_at() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click ${3:+--repeat "$3" --delay 80} 1; sleep 0.3; }
# Whether the game still runs: an ended child stays a zombie until waited for, and kill -0
# would still find it.
alive() {
  local state
  state=$(ps -o stat= -p "$game_pid" 2>/dev/null) || true
  [[ -n $state && $state != Z* ]] && return 0
  local status=0
  wait "$game_pid" || status=$?
  fail "the game ended after $1 (status $status): $(grep -m 1 -i 'error' "$game_log")"
}
# Maximise and a double-click on the title: the game lives on and the window keeps its
# size once the compositor has answered. The main window and every dialog.
title_bar_keeps() {
  local name=$1 box l t r b nl nt nr nb
  box=$(wait_box "$name") || { alive "the title bar's buttons of the window before '$name'"; fail "no window '$name'"; }
  read -r l t r b <<<"$box"
  click_at $((r - 40)) $((t + 15))
  alive "a click on the maximise button of '$name'"
  click_at $((l + 40)) $((t + 15)) 2
  alive "a double-click on the title bar of '$name'"
  same_size() {
    read -r nl nt nr nb < <(window_box "$name")
    [ $((nr - nl)) -eq $((r - l)) ] && [ $((nb - nt)) -eq $((b - t)) ]
  }
  wait_until "$wait_limit" same_size ||
    fail "'$name' is $((nr - nl)) x $((nb - nt)) after maximise, not $((r - l)) x $((b - t))"
  # A compositor drops a client that broke the protocol a little after the commit.
  sleep 0.5
  alive "the title bar's buttons of '$name'"
}
title_bar_keeps VORTELL
xdotool key ctrl+s
title_bar_keeps Highscores
read -r l t r b < <(window_box Highscores)
click_at $((r - 17)) $((t + 15))
wait_gone Highscores || fail "the close box did not close the highscores window"
xdotool key ctrl+a
title_bar_keeps VORTELL  # the About box, captioned as the main window: weston lists the newest first
xdotool key Return
xdotool key ctrl+h
title_bar_keeps Help
xdotool key Return
wait_gone Help || fail "Enter did not close the help dialog after its title bar's buttons"

xdotool key Return
wait_box 'Game settings' >/dev/null || fail "Enter did not open the settings dialog"
title_bar_keeps 'Game settings'
wait_until "$wait_limit" keyboard_off "$main_surface" || fail "the settings dialog did not get the keyboard"
settled_shot "$output" "$out/settings.png" || fail "the settings dialog was not painted"
# Enter starts the game: the wait panel comes and goes while the maze is made.
game_start_line=$(wc -l <"$game_log")
xdotool key Return
wait_gone 'Game settings' || fail "Enter did not close the settings dialog"
wait_until "$wait_limit" keyboard_on "$main_surface" || fail "the main window did not get the keyboard back"

# Size 8: the board's gray fills (204, 24)-(524, 344) of the client area.
board_shown() { shot board && [ "$(pixel board $((client_left + 205)) $((client_top + 25)))" = "128,128,128" ]; }
wait_until "$wait_limit" board_shown || fail "no gray board after starting a game"
# The wait panel is a popup of the main window, which never has the keyboard: given to
# a top-level panel, it did not always come back to the main window as active, and
# then its Ctrl keys did nothing.
# (From a file: grep -q ends at the first match, and a writer into its pipe may then
# die of SIGPIPE, which pipefail takes as the pipe's failure.)
tail -n "+$((game_start_line + 1))" "$game_log" >"$out/since-game-start.txt"
grep -q 'xdg_surface[@#][0-9]*\.get_popup(' "$out/since-game-start.txt" || fail "the wait panel was not a popup"
grep -q "wl_keyboard[@#][0-9]*\.leave([0-9]*, $main_surface)" "$out/since-game-start.txt" &&
  fail "the wait panel took the keyboard from the main window"
crop() { "$convert" "$out/$1.png" -crop "320x320+$((client_left + 204))+$((client_top + 24))" +repage "$out/$1-board.png"; }
crop board
open=$(open_arrows "$out/board-board.png") || fail "no red player disc on the board"
key=${open%% *}
[ -n "$key" ] || fail "the start cell shows no open side"
xdotool key "$key"
moved() { shot after && crop after && ! same_picture "$out/board-board.png" "$out/after-board.png"; }
wait_until "$wait_limit" moved || fail "$key, an open way, did not move the player"

xdotool key ctrl+h
wait_box Help >/dev/null || fail "Ctrl+H did not open the help dialog"
wait_until "$wait_limit" keyboard_off "$main_surface" || fail "the help dialog did not get the keyboard"
settled_shot "$output" "$out/help.png" || fail "the help dialog was not painted"
xdotool key Return
wait_gone Help || fail "Enter did not close the help dialog"
wait_until "$wait_limit" keyboard_on "$main_surface" || fail "the main window did not get the keyboard back"

# The close box.
click_at $((right - 17)) $((top + 15))
status=0
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_until "$wait_limit" ended || fail "the close box did not end the game"
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status"

# Minimise, in a game of its own: weston gives a minimised window no way back, and a
# logout (SIGTERM) ends the game then.
start_game
wait_until "$wait_limit" keyboard_off none || fail "the second game's window did not get the keyboard"
click_at $((right - 63)) $((top + 15))
alive "a click on the minimise button"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the minimised game ended with status $status at SIGTERM"
echo "weston: passed (screenshots in $out)"
