#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every window of the built game as the X server shows it, at each ratio given: the
# pictures of window_shots (tests/tools/shots) in OUT_DIR/RATIO/, with the same score
# table each time, on a private Xvfb screen as large as a desktop at 3x (a message box
# wraps its text on a screen of few logical pixels).
# Two folders of the same ratio compare pixel for pixel (compare -metric AE).
# Usage: tests/smoke/window_shots.sh BUILD_DIR OUT_DIR RATIO...
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR OUT_DIR RATIO...}" && pwd)
mkdir -p "${2:?usage: $0 BUILD_DIR OUT_DIR RATIO...}"
out=$(cd "$2" && pwd)
shift 2
script_name=window_shots
# shellcheck source=tests/smoke/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
export VORTELL_XVFB_SCREEN=3840x2400x24
run_on_xvfb "$0" "$build" "$out" "$@"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
for ratio in "$@"; do
  mkdir -p "$workdir/$ratio" "$out/$ratio"
  "$build/tools/hstool/hstool" write "$workdir/$ratio/hs.dat" <<'JSON'
{"dims": 2, "size": 8, "time": 41, "name": "Ann"}
{"dims": 2, "size": 10, "time": 77, "name": "Bob"}
{"dims": 3, "size": 5, "time": 63, "name": "Cy"}
{"dims": 4, "size": 4, "time": 95, "name": "Dee"}
JSON
  (cd "$workdir/$ratio" && QT_SCALE_FACTOR=$ratio VORTELL_SHOTS_DIR="$out/$ratio" \
    "$build/tests/tools/shots/window_shots") || fail "the windows were not all shot at $ratio"
done
echo "window_shots: written to $out"
