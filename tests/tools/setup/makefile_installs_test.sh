#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: makefile_installs_test.sh SOURCE_DIR
# Which of the Makefile's goals install packages, read from `make -n` (which prints
# every command, the silent ones too, and runs none): the default goal and the builds
# never do, `make run` installs the game's packages alone, `make test` the test tools.
# Exits 77 (skipped) where make is missing.
set -euo pipefail
source_dir=$1
command -v make >/dev/null || { echo "skipped: no make"; exit 77; }
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The commands a goal would run; the build folders named so that none of the tree's own
# is read.
commands() {
  local scratch
  scratch=$(mktemp -d)
  make -n -C "$source_dir" --no-print-directory BUILD="$scratch/b" ASAN="$scratch/a" \
    RELEASE="$scratch/r" FUZZ="$scratch/f" "$@" 2>&1
  rm -rf "$scratch"
}
installs() { grep -E 'install-deps|apt-get|apt |dpkg -i'; }

for goal in "" build release test-asan format-check; do
  if commands $goal | installs >/dev/null; then
    fail "make ${goal:-(the default goal)} installs packages: $(commands $goal | installs)"
  fi
done

run_installs=$(commands run | installs || true)
[[ $run_installs == *"scripts/install-deps" ]] ||
  fail "make run does not install the game's packages first: [$run_installs]"
[[ $run_installs != *--test* ]] || fail "make run installs the test tools: [$run_installs]"

[[ $(commands test | installs || true) == *"scripts/install-deps --test"* ]] ||
  fail "make test does not install its tools: [$(commands test | installs || true)]"

[[ $failures -eq 0 ]] || exit 1
echo "Makefile: only make run and make test install, make run the game's packages alone"
