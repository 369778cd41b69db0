#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screen reader smoke test: the built game under Xvfb and openbox, on a private session
# bus with its own accessibility bus, driven by a real AT-SPI client (atspi_client.py):
# every button's press returns at once, the main window is a frame, the clock sends no
# events, every key of a game played by ear announces what it did and nothing else. Skips, saying why, where the tools are missing or the buses cannot start
# (under VORTELL_STRICT=1 it fails).
# Usage: tests/smoke/atspi_smoke.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game="$build/app/vortell"
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

script_name=atspi
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$here/xvfb_lib.sh"
if [ -z "${VORTELL_INNER_atspi:-}" ]; then
  command -v dbus-run-session >/dev/null || skip "no dbus-run-session"
  [ -x "$launcher" ] || skip "no $launcher"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no python3-pyatspi"
  command -v openbox >/dev/null && command -v wmctrl >/dev/null && command -v xprop >/dev/null ||
    skip "no openbox, wmctrl or xprop"
fi
inner_stderr="$build/atspi-stderr.txt" run_on_xvfb dbus-run-session -- "$0" "$build"
enter_scratch_dir

start_openbox
"$launcher" --launch-immediately &
pids+=($!)
bus_up() {
  # Asked of the session bus itself: a call to org.a11y.Bus would start a second launcher.
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_until "$wait_limit" bus_up || skip "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" &
game_pid=$!
pids+=("$game_pid")
# Qt's accessibility bridge registers over D-Bus before the first window maps, which a
# loaded machine can make take seconds.
find_window VORTELL >/dev/null || fail "the main window did not appear"

/usr/bin/python3 "$here/atspi_client.py" || fail "the AT-SPI checks failed"

wmctrl -F -c VORTELL
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
echo "atspi: passed"
