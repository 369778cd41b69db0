# SPDX-License-Identifier: MIT
# Shared by the scripts that drive the real game under Xvfb. Source it first, after
# setting script_name (a word: the prefix of messages, and the name of the script's
# second run). A script that starts the game with its standard error in a file names
# that file in game_stderr, so a failure shows it.

smoke_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
convert=/usr/bin/convert   # ImageMagick's; another "convert" may come first on PATH
import=/usr/bin/import
compare=/usr/bin/compare

fail() {
  echo "$script_name: FAIL: $*" >&2
  if [ -s "${game_stderr:-}" ]; then
    echo "$script_name: the game's standard error:" >&2
    sed 's/^/  /' "$game_stderr" >&2
  fi
  exit 1
}

# The script cannot run here: a tool is missing or will not start. That says nothing
# about the game, except under CI (CI=true), where install-deps has put every tool in
# place: there it is a broken machine, and the script fails rather than pass unseen.
skip() {
  if [ "${CI:-}" = true ]; then
    echo "$script_name: FAIL: cannot run under CI: $*" >&2
    exit 1
  fi
  echo "$script_name: skipped ($*)"
  exit 0
}

# run_on_xvfb SECONDS COMMAND [ARG...]: in the script's first run, runs COMMAND, which
# runs the script again, on a private Xvfb screen, for at most SECONDS, and exits with
# its status (skipping where no X server can be started). In that second run it
# returns at once. With inner_stderr set to a file, the second run's standard error
# goes there and is shown when it fails.
run_on_xvfb() {
  local inner="VORTELL_INNER_$script_name"
  [ -n "${!inner:-}" ] && return 0
  export "$inner=1"
  local limit=$1 status=0
  shift
  if [ -n "${inner_stderr:-}" ]; then
    timeout "$limit" "$smoke_dir/with_xvfb.sh" "$@" 2>"$inner_stderr" || status=$?
    if [ "$status" -ne 0 ] && [ -s "$inner_stderr" ]; then
      echo "$script_name: standard error of the run:"
      sed 's/^/  /' "$inner_stderr"
    fi
  else
    timeout "$limit" "$smoke_dir/with_xvfb.sh" "$@" || status=$?
  fi
  [ "$status" -eq 77 ] && skip "no X server could be started here"
  exit "$status"
}

# Runs COMMAND [ARG...] every 0.1 s until it succeeds, for at most $1 seconds; returns 1
# when it never does.
wait_until() {
  local limit=$1
  shift
  for _ in $(seq $((limit * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Prints the id of the first visible window named exactly $1 that is not $2, waiting up
# to $3 seconds (10 unless given) for it; returns 1 when none appears.
find_window() {
  local id
  for _ in $(seq $((${3:-10} * 10))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -v -x -- "${2:-none}" | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Whether picture $1 holds more than one colour.
not_blank() { [ "$("$convert" "$1" -format '%k' info:)" -gt 1 ]; }
# Whether pictures $1 and $2 are the same, pixel for pixel.
same_picture() { "$compare" -metric AE "$1" "$2" null: 2>/dev/null; }

# Runs the command from $3 on, which writes picture $1, until two pictures in a row are
# the same and not blank: what it shows is painted and at rest. Returns 1 when that does
# not happen within $2 seconds.
until_at_rest() {
  local picture=$1 seconds=$2
  shift 2
  local previous="$picture.previous.png"
  rm -f "$previous"
  for _ in $(seq $((seconds * 10))); do
    if "$@" 2>/dev/null; then
      if [ -f "$previous" ] && same_picture "$picture" "$previous" && not_blank "$picture"; then
        rm -f "$previous"
        return 0
      fi
      cp "$picture" "$previous"
    fi
    sleep 0.1
  done
  rm -f "$previous"
  return 1
}

# Takes pictures of the window $1 ("root" for the whole screen) into $2 until the window
# is painted and at rest (until_at_rest), within $3 seconds (10 unless given).
settled_shot() { until_at_rest "$2" "${3:-10}" "$import" -window "$1" "$2"; }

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
# Call it after enter_scratch_dir; skips when openbox has not started within 10 s.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  wait_until 10 wm_running || skip "openbox did not start"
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
# (build unless given), $2 the folder under it for the pictures, emptied in the first
# run, and $3 the seconds the second run may take. Sets build, game and out; runs the
# script ($0) again on a private Xvfb screen, and in that run enters a scratch folder.
open_smoke_run() {
  build=$(cd "${1:-build}" && pwd)
  game="$build/app/vortell"
  out="$build/$2"
  local inner="VORTELL_INNER_$script_name"
  if [ -z "${!inner:-}" ]; then
    rm -rf "$out" && mkdir -p "$out"
  fi
  run_on_xvfb "$3" "$0" "$build"
  enter_scratch_dir
}
