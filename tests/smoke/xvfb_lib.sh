# SPDX-License-Identifier: MIT
# Shared by the scripts that drive the real game under Xvfb. Source it after setting
# script_name (the prefix of failure messages). A script that starts the game with its
# standard error in a file names that file in game_stderr, so a failure shows it.

fail() {
  echo "$script_name: FAIL: $*" >&2
  if [ -s "${game_stderr:-}" ]; then
    echo "$script_name: the game's standard error:" >&2
    sed 's/^/  /' "$game_stderr" >&2
  fi
  exit 1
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
