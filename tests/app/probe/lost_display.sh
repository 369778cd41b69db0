#!/usr/bin/env bash
# The display goes away while a new record's name is typed: Qt ends the program itself
# ("The X11 connection broke", exit status 1), and the name typed so far is saved all the
# same. Usage: lost_display.sh SESSION_END_PROBE HSTOOL. Exits 77 (skipped) without Xvfb.
set -uo pipefail
probe=$1
hstool=$2
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb"; exit 77; }

work=$(mktemp -d)
xvfb=""
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill -KILL "$probe_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill -KILL "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; sed 's/^/  probe: /' "$work/err" >&2 2>/dev/null; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$work" || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display 2>xvfb.log &
xvfb=$!
for _ in $(seq 100); do grep -q '[0-9]' display && break; sleep 0.1; done
grep -q '[0-9]' display || { echo "skipped: Xvfb did not start: $(cat xvfb.log)"; exit 77; }

DISPLAY=":$(tr -dc '0-9' <display)" QT_QPA_PLATFORM=xcb XAUTHORITY=/dev/null \
  timeout 30 "$probe" 3 7 88 Lou >out 2>err &
probe_pid=$!
for _ in $(seq 100); do grep -q ready out && break; sleep 0.1; done
grep -q ready out || fail "the highscores window did not open"

kill -KILL "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
wait "$probe_pid"
status=$?
probe_pid=""
[ "$status" -eq 1 ] || fail "the probe exited $status, expected Qt's 1"
grep -q 'The X11 connection broke' err || fail "Qt did not report the broken connection"
"$hstool" show hs.dat >shown || fail "hs.dat is not valid: $(cat shown)"
grep -qx '{"dims": 3, "size": 7, "time": 88, "name": "Lou"}' shown || fail "hs.dat holds: $(cat shown)"
echo "ok: the name typed was saved after the display went"
