#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screen reader smoke test with a real screen reader: the built game under Xvfb and
# openbox, on a private session bus with its own accessibility bus, with Orca running
# and writing what it speaks to its debug log, played by ear to its end by
# orca_client.py. Speech goes through speech-dispatcher to libao's null driver. Skips,
# saying why, where Orca or its speech server is missing (under VORTELL_STRICT=1 it fails).
# Usage: tests/smoke/orca_smoke.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game="$build/app/vortell"
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

script_name=orca
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$here/xvfb_lib.sh"
if [ -z "${VORTELL_INNER_orca:-}" ]; then
  [ -x /usr/bin/orca ] || skip "no orca"
  command -v speech-dispatcher >/dev/null || skip "no speech-dispatcher"
  command -v dbus-run-session >/dev/null || skip "no dbus-run-session"
  [ -x "$launcher" ] || skip "no $launcher"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no python3-pyatspi"
  command -v openbox >/dev/null || skip "no openbox"
fi
inner_stderr="$build/orca-stderr.txt" run_on_xvfb dbus-run-session -- "$0" "$build"
enter_scratch_dir

# Orca's and speech-dispatcher's settings in a home of the test's own; no sound device
# here, and with none Orca stops after its first sentence.
export HOME="$workdir/home"
mkdir -p "$HOME/.config/speech-dispatcher"
echo 'AudioOutputMethod "libao"' >"$HOME/.config/speech-dispatcher/speechd.conf"
echo 'default_driver=null' >"$HOME/.libao"

start_openbox
"$launcher" --launch-immediately &
pids+=($!)
bus_up() {
  # Asked of the session bus itself: a call to org.a11y.Bus would start a second launcher.
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_until "$wait_limit" bus_up || skip "the accessibility bus did not start"

# Orca looks for every other Orca of this user on the machine (pgrep -u UID -x orca), and
# refuses to start beside one, or with --replace kills it: another test run's Orca, on a
# session of its own, was killed so, and this run's went silent mid-game. Here it finds
# none: the private session has no other.
mkdir "$workdir/bin"
printf '#!/bin/sh\n# Every Orca is on a session of its own here.\nexit 1\n' >"$workdir/bin/pgrep"
chmod +x "$workdir/bin/pgrep"
log="$workdir/orca-debug.txt"
PATH="$workdir/bin:$PATH" /usr/bin/python3 "$here/orca_log.py" --debug-file="$log" >"$workdir/orca-out.txt" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
orca_on() { grep -q "SPEECH OUTPUT: 'Screen reader on" "$log" 2>/dev/null || ! kill -0 "$orca_pid" 2>/dev/null; }
wait_until "$wait_limit" orca_on
kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended at its start: $(cat "$workdir/orca-out.txt")"
grep -q "SPEECH OUTPUT: 'Screen reader on" "$log" || fail "Orca did not say it was on"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" &
game_pid=$!
pids+=("$game_pid")
find_window VORTELL >/dev/null || fail "the main window did not appear"

status=0
ORCA_PID=$orca_pid /usr/bin/python3 "$here/orca_client.py" "$log" || status=$?
if [ "$status" -ne 0 ]; then
  cp "$log" "$build/orca-debug.txt"
  fail "the checks by ear failed (Orca's debug log: $build/orca-debug.txt)"
fi
wmctrl -F -c VORTELL
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
echo "orca: passed"
