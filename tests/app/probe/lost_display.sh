#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The display goes away while a new record's name is typed: the program ends with status 1
# (Qt 6.8 would end a Wayland client with 255 itself), and the name typed so far is saved
# all the same. The game ends at the first message Qt gives once the connection has
# broken: Qt's own report ("The X11 connection broke", "The Wayland connection broke") or
# one before it (a failed shared-memory segment of a paint, say). The Wayland case runs
# weston inside Xvfb.
# Usage: lost_display.sh SESSION_END_PROBE HSTOOL x11|wayland [plain|again|locked|abrupt]
#   again   the run has saved a record once before the display goes
#   locked  another game holds the score file's lock for 3 s when the display goes
#   abrupt  the probe's exit() runs no exit handler of the game's, as a Qt that ends the
#           process at once: the game must see the broken connection and save first
# Exits 77 (skipped) when Xvfb, or for wayland weston, is missing or does not start;
# under VORTELL_STRICT=1, where install-deps has put them in place, it fails instead.
# Each wait gives up after minutes, for a hang alone, saying what it waited for.
set -uo pipefail
probe=$1
hstool=$2
kind=$3
variant=${4:-plain}
skip() {
  if [ "${VORTELL_STRICT:-}" = 1 ]; then
    echo "FAIL: cannot run under VORTELL_STRICT=1: $*" >&2
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}
command -v Xvfb >/dev/null || skip "no Xvfb"
if [ "$kind" = wayland ]; then
  command -v weston >/dev/null || skip "no weston"
fi

work=$(mktemp -d)
xvfb=""
weston=""
probe_pid=""
holder=""
cleanup() {
  [ -n "$probe_pid" ] && kill -KILL "$probe_pid" 2>/dev/null
  [ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null
  [ -n "$weston" ] && kill -KILL "$weston" 2>/dev/null
  [ -n "$xvfb" ] && kill -KILL "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; sed 's/^/  probe: /' "$work/err" >&2 2>/dev/null; exit 1; }
# Runs COMMAND [ARG...] every 0.1 s until it succeeds; 1 when it has not within
# wait_limit seconds, said on standard error.
wait_limit=300
wait_until() {
  local ends=$((SECONDS + wait_limit))
  while [ "$SECONDS" -lt "$ends" ]; do
    "$@" && return 0
    sleep 0.1
  done
  echo "gave up after $wait_limit s of waiting for: $*" >&2
  return 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$work" || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display 2>xvfb.log &
xvfb=$!
xvfb_ready() { grep -q '[0-9]' display || ! kill -0 "$xvfb" 2>/dev/null; }
wait_until xvfb_ready
grep -q '[0-9]' display || skip "Xvfb did not start: $(cat xvfb.log)"

export DISPLAY=":$(tr -dc '0-9' <display)" XAUTHORITY=/dev/null
if [ "$kind" = wayland ]; then
  socket=vortell-lost-display-$$
  weston --backend=x11-backend.so --use-pixman --socket="$socket" --idle-time=0 >weston.log 2>&1 &
  weston=$!
  weston_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || ! kill -0 "$weston" 2>/dev/null; }
  wait_until weston_ready
  [ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "weston did not start: $(cat weston.log)"
fi
probe_args=(3 7 88 Lou)
[ "$variant" = again ] && probe_args+=(again)
[ "$variant" = abrupt ] && probe_args+=(abrupt)
if [ "$kind" = wayland ]; then
  WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland timeout 900 "$probe" "${probe_args[@]}" >out 2>err &
  broke='The Wayland connection broke'
else
  QT_QPA_PLATFORM=xcb timeout 900 "$probe" "${probe_args[@]}" >out 2>err &
  broke='The X11 connection broke'
fi
probe_pid=$!
probe_ready() { grep -q ready out || ! kill -0 "$probe_pid" 2>/dev/null; }
wait_until probe_ready
grep -q ready out || fail "the highscores window did not open"

if [ "$variant" = locked ]; then
  # Another game's save, holding the lock for 3 s from now.
  flock .hs.dat.lock sh -c ': >lock-held; sleep 3' &
  holder=$!
  wait_until test -e lock-held || fail "could not take the lock"
fi

# The display server goes, as at a crash or a forced logout.
if [ "$kind" = wayland ]; then
  kill -KILL "$weston"
  wait "$weston" 2>/dev/null
  weston=""
else
  kill -KILL "$xvfb"
  wait "$xvfb" 2>/dev/null
  xvfb=""
fi
wait "$probe_pid"
status=$?
probe_pid=""
[ "$status" -eq 1 ] || fail "the probe exited $status, expected 1"
# The sanitizers' builds end with status 1 too when they report.
grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' err && fail "a sanitizer reported an error"
grep -q "$broke" err || echo "note: the game ended at a message of Qt's before its \"$broke\""
"$hstool" show hs.dat >shown || fail "hs.dat is not valid: $(cat shown)"
grep -qx '{"dims": 3, "size": 7, "time": 88, "name": "Lou"}' shown || fail "hs.dat holds: $(cat shown)"
echo "ok: the name typed was saved after the display went"
