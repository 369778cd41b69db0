#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check_command_line.sh VORTELL VERSION
# Runs the game as a user on ssh or a console would: no DISPLAY, no WAYLAND_DISPLAY and
# no QT_QPA_PLATFORM, so a window never can open and none of these may need one.
set -uo pipefail
game=$1 version=$2

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs the game with the given environment changes and arguments (split at "--"):
# sets status, out and err. Each run is named first, so that a test ended at ctest's
# limit shows which run it waited for. The locale is a UTF-8 one: under a build
# machine's plain C, Qt 6.8 writes its own warning about it on standard error, where the
# checks look for the game's words alone.
run() {
  local env_args=()
  while [[ $1 != -- ]]; do env_args+=("$1"); shift; done
  shift
  echo "running: ${env_args[*]} vortell $* (at most ${seconds:-300} s)"
  status=0
  (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE \
    LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$scratch" "${env_args[@]}" timeout "${seconds:-300}" "$game" "$@") \
    >"$scratch/out" 2>"$scratch/err" || status=$?
  out=$(<"$scratch/out") err=$(<"$scratch/err")
}

for help in --help -h; do
  run -- "$help"
  [[ $status -eq 0 ]] || fail "$help: exit status $status, wanted 0"
  [[ $out == "Usage: vortell "*--help*--version* ]] || fail "$help: no usage text naming the command and both options: '$out'"
  [[ -z $err ]] || fail "$help: wrote to standard error: '$err'"
done

for option in --version -v; do
  run -- "$option"
  [[ $status -eq 0 && $out == "vortell $version" && -z $err ]] ||
    fail "$option: status $status, output '$out', errors '$err'; wanted 0, 'vortell $version', none"
done

# Usage errors: what Qt leaves of the command line once it has taken its own options.
# Which options those are is the running Qt's to say, so the cases hold options no Qt
# takes, or arguments around ones every Qt 6 documents (-style NAME, -reverse). They run
# on the offscreen platform, which needs no display and takes no options of its own.
# arguments (split at spaces) | the whole first line of the error, in one style for all
bad_cases=(
  "--bogus|vortell: unknown option '--bogus'"
  "-x|vortell: unknown option '-x'"
  "--help-all|vortell: unknown option '--help-all'"
  "--bogus=1|vortell: unknown option '--bogus=1'"
  "maze.txt|vortell: unexpected argument 'maze.txt'"
  "-style fusion extra|vortell: unexpected argument 'extra'"
  "-reverse -x -y|vortell: unknown option '-x'"
  "-- maze.txt|vortell: unexpected argument 'maze.txt'"
  "-- --bogus|vortell: unexpected argument '--bogus'"
  "-- -- x|vortell: unexpected argument '--'"
)
hint="Try 'vortell --help' for more information."
for c in "${bad_cases[@]}"; do
  IFS='|' read -r arguments wanted <<<"$c"
  read -r -a words <<<"$arguments"
  run QT_QPA_PLATFORM=offscreen -- "${words[@]}"
  [[ $status -eq 2 ]] || fail "$arguments: exit status $status, wanted 2"
  [[ -z $out ]] || fail "$arguments: wrote to standard output: '$out'"
  [[ $err == *"$wanted"$'\n'"$hint" && $err != *"$hint"*"vortell:"* ]] ||
    fail "$arguments: wanted '$wanted' and the hint last, got '$err'"
done

# --help and --version, next to Qt's own options with one dash or two and their values,
# and next to anything else: answered before any toolkit object exists, with no display.
for arguments in "-platform offscreen --version" "--style fusion -v" "-style=fusion -reverse --version" \
                 "-display :1 -name n -geometry 10x10 -title t --version" "-qwindowtitle T --version --" \
                 "--bogus --version" "maze.txt -v"; do
  read -r -a words <<<"$arguments"
  run -- "${words[@]}"
  [[ $status -eq 0 && $out == "vortell $version" && -z $err ]] ||
    fail "$arguments: status $status, output '$out', errors '$err'; wanted 0, 'vortell $version', none"
done
# After "--" they are arguments like any other.
run QT_QPA_PLATFORM=offscreen -- -- --version
[[ $status -eq 2 && $err == *"vortell: unexpected argument '--version'"* ]] ||
  fail "-- --version: status $status, errors '$err'"

# No display at all: one line, status 1.
run --
[[ $status -eq 1 && $err == "vortell: cannot open a window: no display (DISPLAY unset, WAYLAND_DISPLAY unset)" ]] ||
  fail "no display: status $status, errors '$err'"
run -- --
[[ $status -eq 1 && $err == *"no display (DISPLAY unset, WAYLAND_DISPLAY unset)" ]] ||
  fail "'--' and no display: status $status, errors '$err'"

run DISPLAY= WAYLAND_DISPLAY= --
[[ $status -eq 1 && $err == "vortell: cannot open a window: no display (DISPLAY empty, WAYLAND_DISPLAY empty)" ]] ||
  fail "empty display variables: status $status, errors '$err'"

# A display number no X server on this machine listens on, by file or abstract socket.
number=64999
while grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null || [[ -e /tmp/.X11-unix/X$number ]]; do
  number=$((number - 1))
done
# A display named but not reached, or a platform plugin that does not start: Qt's own
# lines tell why, then ours names what failed, status 1.
qt_gave_up="no Qt platform plugin could be initialized"
run DISPLAY=":$number" --
[[ $status -eq 1 && $err == *"could not connect to display :$number"*"$qt_gave_up"* &&
   $err == *$'\n'"vortell: cannot open a window: Qt's platform plugin \"xcb\" failed (DISPLAY=:$number, WAYLAND_DISPLAY unset)" ]] ||
  fail "DISPLAY=:$number with no server: status $status, errors '$err'"
run WAYLAND_DISPLAY=no-such-socket QT_QPA_PLATFORM=wayland --
[[ $status -eq 1 && $err == *"$qt_gave_up"* &&
   $err == *$'\n'"vortell: cannot open a window: Qt's platform plugin \"wayland\" failed (DISPLAY unset, WAYLAND_DISPLAY=no-such-socket)" ]] ||
  fail "WAYLAND_DISPLAY naming no compositor: status $status, errors '$err'"
run DISPLAY=":$number" QT_QPA_PLATFORM=nosuchplugin --
[[ $status -eq 1 && $err == *'Could not find the Qt platform plugin "nosuchplugin"'*"$qt_gave_up"* &&
   $err == *$'\n'"vortell: cannot open a window: Qt's platform plugin \"nosuchplugin\" failed (DISPLAY=:$number, WAYLAND_DISPLAY unset)" ]] ||
  fail "a platform plugin that does not exist: status $status, errors '$err'"

# A platform that needs no display still starts the game (it runs until stopped), also
# when Qt's options choose it and its style. Two seconds of looking: a slow machine can
# only make a game that would fail later pass.
seconds=2 run QT_QPA_PLATFORM=offscreen --
[[ $status -eq 124 && $err != *"cannot open a window"* ]] ||
  fail "offscreen platform: status $status, errors '$err'"
seconds=2 run -- -platform offscreen -style fusion -reverse
[[ $status -eq 124 && $err != *"cannot open a window"* && $err != *"vortell:"* ]] ||
  fail "-platform offscreen -style fusion -reverse: status $status, errors '$err'"
# -display is handed to Qt, which then finds no server there: the game cannot open a
# window (status 1), not a usage error (2).
run -- -display ":$number"
[[ $status -eq 1 && $err == *"could not connect to display :$number"* &&
   $err == *$'\n'"vortell: cannot open a window: Qt's platform plugin \"xcb\" failed"* ]] ||
  fail "-display :$number: status $status, errors '$err'"

if [[ $failures -ne 0 ]]; then
  echo "$failures command-line check(s) failed" >&2
  exit 1
fi
echo "command-line checks passed"
