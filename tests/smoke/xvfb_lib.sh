# SPDX-License-Identifier: MIT
# Shared by the scripts that drive the real game under Xvfb. Source it first, after
# setting script_name (a word: the prefix of messages, and the name of the script's
# second run). A script that starts the game with its standard error in a file names
# that file in game_stderr, so a failure shows it.

smoke_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
convert=/usr/bin/convert   # ImageMagick's; another "convert" may come first on PATH
import=/usr/bin/import
compare=/usr/bin/compare

# What the smoke scripts wait for gives up after these many seconds: a window, a paint, a
# key's effect (wait_limit), the whole second run (run_limit). Each is for a hang alone:
# an honest wait takes under a second alone and seconds on two loaded cores, a whole run
# one to three minutes there.
wait_limit=300
run_limit=1800

fail() {
  echo "$script_name: FAIL: $*" >&2
  if [ -s "${game_stderr:-}" ]; then
    echo "$script_name: the game's standard error:" >&2
    sed 's/^/  /' "$game_stderr" >&2
  fi
  exit 1
}

# The script cannot run here: a tool is missing or will not start. That says nothing
# about the game, except under VORTELL_STRICT=1, where install-deps has put every tool in
# place: there it is a broken machine, and the script fails rather than pass unseen.
skip() {
  if [ "${VORTELL_STRICT:-}" = 1 ]; then
    echo "$script_name: FAIL: cannot run under VORTELL_STRICT=1: $*" >&2
    exit 1
  fi
  echo "$script_name: skipped ($*)"
  exit 0
}

# Notes what the second run waits for from now on, in the file that the first run shows
# when the whole run takes longer than its limit.
waiting_for() {
  [ -n "${VORTELL_SMOKE_WAITING:-}" ] && echo "$*" >"$VORTELL_SMOKE_WAITING"
  return 0
}

# run_on_xvfb COMMAND [ARG...]: in the script's first run, runs COMMAND, which runs the
# script again, on a private Xvfb screen, for at most run_limit seconds, and exits with
# its status (skipping where no X server can be started); a run that takes longer is
# ended, saying what it was waiting for. In that second run it returns at once. With
# inner_stderr set to a file, the second run's standard error goes there and is shown
# when it fails.
run_on_xvfb() {
  local inner="VORTELL_INNER_$script_name"
  [ -n "${!inner:-}" ] && return 0
  export "$inner=1"
  local status=0 waiting
  waiting=$(mktemp)
  export VORTELL_SMOKE_WAITING=$waiting
  echo "none (it hung before its first)" >"$waiting"
  if [ -n "${inner_stderr:-}" ]; then
    timeout --kill-after=10 "$run_limit" "$smoke_dir/with_xvfb.sh" "$@" 2>"$inner_stderr" || status=$?
    if [ "$status" -ne 0 ] && [ -s "$inner_stderr" ]; then
      echo "$script_name: standard error of the run:"
      sed 's/^/  /' "$inner_stderr"
    fi
  else
    timeout --kill-after=10 "$run_limit" "$smoke_dir/with_xvfb.sh" "$@" || status=$?
  fi
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "$script_name: FAIL: the run was ended after $run_limit s; the last wait it began: $(cat "$waiting")" >&2
    rm -f "$waiting"
    exit 1
  fi
  rm -f "$waiting"
  [ "$status" -eq 77 ] && skip "no X server could be started here"
  exit "$status"
}

# Runs COMMAND [ARG...] every 0.1 s until it succeeds, for at most $1 seconds: a hang's
# limit, wait_limit for what must happen, which gives up saying what it waited for; a
# few seconds only where the wait is for what must not happen, which a slow machine can
# only make pass, and which gives up silently. Returns 1 when it gives up.
wait_until() {
  local limit=$1
  shift
  waiting_for "$* (up to $limit s)"
  local ends=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$ends" ]; do
    "$@" && return 0
    sleep 0.1
  done
  if [ "$limit" -ge "$wait_limit" ]; then
    echo "$script_name: gave up after $limit s of waiting for: $*" >&2
  fi
  return 1
}

# Prints the id of the first visible window named exactly $1 that is not $2, waiting up
# to $3 seconds (wait_limit unless given) for it; returns 1 when none appears.
find_window() {
  local id
  visible_window() {
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -v -x -- "$2" | head -n 1) || true
    [ -n "$id" ]
  }
  wait_until "${3:-$wait_limit}" visible_window "$1" "${2:-none}" || return 1
  echo "$id"
}

# Whether picture $1 holds more than one colour.
not_blank() { [ "$("$convert" "$1" -format '%k' info:)" -gt 1 ]; }
# Whether pictures $1 and $2 are the same, pixel for pixel.
same_picture() { "$compare" -metric AE "$1" "$2" null: 2>/dev/null; }

# Runs the command from $3 on, which writes picture $1, until two pictures in a row are
# the same and not blank: what it shows is painted and at rest. Returns 1 when that does
# not happen within $2 seconds (wait_limit unless given).
until_at_rest() {
  local picture=$1 seconds=${2:-$wait_limit}
  shift 2
  local previous="$picture.previous.png"
  rm -f "$previous"
  same_as_before() {
    "$@" 2>/dev/null || return 1
    if [ -f "$previous" ] && same_picture "$picture" "$previous" && not_blank "$picture"; then
      return 0
    fi
    cp "$picture" "$previous"
    return 1
  }
  local status=0
  wait_until "$seconds" same_as_before "$@" || status=1
  rm -f "$previous"
  return "$status"
}

# Takes pictures of the window $1 ("root" for the whole screen) into $2 until the window
# is painted and at rest (until_at_rest), within $3 seconds (wait_limit unless given).
settled_shot() { until_at_rest "$2" "${3:-$wait_limit}" "$import" -window "$1" "$2"; }

# "R,G,B" of the pixel ($2, $3) of picture $1.
pixel_of() {
  "$convert" "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# On a picture $1 of the board of a maze of size 8 (the 320 x 320 square of cells of 40
# pixels, walls 3 wide): "COLUMN ROW" of the cell holding the red player disc, rows
# counted from the top; nothing when there is no red.
disc_cell() {
  local box w h x y
  box=$("$convert" "$1" -fill black +opaque '#FF0000' -format '%@' info:)  # WxH+X+Y of the red
  IFS='x+' read -r w h x y <<<"$box"
  [ "${w:-0}" -gt 0 ] && [ "${w:-0}" -lt 40 ] || return 1
  echo "$(((x + w / 2) / 40)) $(((y + h / 2) / 40))"
}

# The arrow keys that move the player on board picture $1 (size 8): those toward which
# the player's cell is open, seen as silver at the middle of that side of the cell.
open_arrows() {
  local column row left top arrows=""
  read -r column row < <(disc_cell "$1") || return 1
  left=$((column * 40)) top=$((row * 40))
  [ "$(pixel_of "$1" $((left + 39)) $((top + 20)))" = "192,192,192" ] && arrows+=" Right"
  [ "$(pixel_of "$1" "$left" $((top + 20)))" = "192,192,192" ] && arrows+=" Left"
  [ "$(pixel_of "$1" $((left + 20)) "$top")" = "192,192,192" ] && arrows+=" Up"
  [ "$(pixel_of "$1" $((left + 20)) $((top + 39)))" = "192,192,192" ] && arrows+=" Down"
  echo "${arrows# }"
}

# "COLUMN ROW" of the cell next to $1 $2 in the direction of arrow $3, rows from the top.
cell_beyond() {
  case $3 in
    Right) echo "$(($1 + 1)) $2" ;;
    Left) echo "$(($1 - 1)) $2" ;;
    Up) echo "$1 $(($2 - 1))" ;;
    Down) echo "$1 $(($2 + 1))" ;;
  esac
}

# The arrow that undoes arrow $1.
opposite_arrow() {
  case $1 in
    Right) echo Left ;;
    Left) echo Right ;;
    Up) echo Down ;;
    Down) echo Up ;;
  esac
}

# Starts openbox and returns once it manages the screen, which it announces on the root
# window: a window mapped while openbox is still starting may be left unmanaged and
# never shown (the game's main window was, in one run of three on two busy cores).
# Call it after enter_scratch_dir; skips when openbox has not started within wait_limit.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  wait_until "$wait_limit" wm_running || skip "openbox did not start within $wait_limit s"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Makes a scratch folder the current directory, with an XDG_RUNTIME_DIR of its own inside.
# At exit the processes the script has put in pids are ended and the folder removed.
enter_scratch_dir() {
  workdir=$(mktemp -d)
  export XDG_RUNTIME_DIR="$workdir/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  cd "$workdir" || exit 1
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$workdir"' EXIT
}

# The opening the smoke scripts share, after setting script_name: $1 the build folder
# (build unless given) and $2 the folder under it for the pictures, emptied in the first
# run. Sets build, game and out; runs the
# script ($0) again on a private Xvfb screen, and in that run enters a scratch folder.
open_smoke_run() {
  build=$(cd "${1:-build}" && pwd)
  game="$build/app/vortell"
  out="$build/$2"
  local inner="VORTELL_INNER_$script_name"
  if [ -z "${!inner:-}" ]; then
    rm -rf "$out" && mkdir -p "$out"
  fi
  run_on_xvfb "$0" "$build"
  enter_scratch_dir
}
