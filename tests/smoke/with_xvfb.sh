#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a private Xvfb screen of 1024x768x24 (or VORTELL_XVFB_SCREEN, for a
# window scaled past that) and exits with its status.
# Usage: tests/smoke/with_xvfb.sh COMMAND [ARG...]
#
# Xvfb picks the display number itself (-displayfd) and takes only one on which every
# listening socket binds. Choosing a number by lock file, as xvfb-run does, goes wrong
# on a machine shared with other containers: their servers hold abstract sockets that
# no lock file here shows, and a client may then reach a foreign server and be refused.
# Without -noreset the server resets each time its last client leaves (the check below
# is one): a client that connects meanwhile is refused or cut off, as openbox was, on
# a busy machine, in three of five runs.
# Exits 77 when no X server can be started here at all, after printing Xvfb's own words
# (1 under VORTELL_STRICT=1, where install-deps has installed Xvfb: a broken machine).
set -euo pipefail

log=$(mktemp)
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${VORTELL_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$display_file" 2>"$log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$log" "$display_file"
}
trap cleanup EXIT

# Xvfb writes the number once it accepts connections; a hang's limit of minutes.
ends=$((SECONDS + 300))
while [ "$SECONDS" -lt "$ends" ]; do
  grep -q '[0-9]' "$display_file" && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
display=":$(tr -dc '0-9' <"$display_file")"
if [ "$display" = ":" ] || ! DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "with_xvfb: no X server could be started; Xvfb said:" >&2
  sed 's/^/  /' "$log" >&2
  [ "${VORTELL_STRICT:-}" = 1 ] && exit 1
  exit 77
fi

status=0
DISPLAY=$display XAUTHORITY=/dev/null "$@" || status=$?
exit "$status"
