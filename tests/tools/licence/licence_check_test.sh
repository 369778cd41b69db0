#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: licence_check_test.sh CHECK_SCRIPT none|git
# The licence check over small trees, without git or in a git work tree: the files of a
# build folder inside the tree (one holding a CMakeCache.txt), whatever its name, and
# of debian/ (Debian's packaging, whose licence debian/copyright gives) are never looked
# at, while an unmarked file of the tree itself still fails the check, also one in a
# folder that is only named like a build folder. The git trees are skipped (exit 77)
# where git does not run, and fail then under VORTELL_STRICT=1.
set -euo pipefail
check=$1 vcs=$2
if [[ $vcs == git ]] && ! git --version >/dev/null 2>&1; then
  if [[ ${VORTELL_STRICT:-} == 1 ]]; then
    echo "FAIL: no git that runs, under VORTELL_STRICT=1" >&2
    exit 1
  fi
  echo "skipped: no git that runs here"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A tree of marked sources with a configured build folder of the given name, whose
# generated files carry no identifier.
make_tree() {
  local tree=$1 build=$2
  mkdir -p "$tree/src" "$tree/$build/gen"
  printf '// SPDX-License-Identifier: MIT\nint f();\n' >"$tree/src/f.cpp"
  printf '# SPDX-License-Identifier: MIT\nproject(t)\n' >"$tree/CMakeLists.txt"
  printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$tree" >"$tree/$build/CMakeCache.txt"
  printf 'int moc();\n' >"$tree/$build/gen/moc_f.cpp"
  printf '#!/bin/sh\necho generated\n' >"$tree/$build/run.sh"
  mkdir -p "$tree/debian/vortell/DEBIAN"
  printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >"$tree/debian/rules"
  printf '#!/bin/sh\nset -e\n' >"$tree/debian/vortell/DEBIAN/postinst"
}

# Runs the check over tree; expects its status (0 or 1) and, for 1, the file it names.
expect() {
  local what=$1 tree=$2 status=$3 named=${4:-}
  local out rc=0
  out=$(bash "$check" "$tree" 2>&1) || rc=$?
  if [[ $rc -ne $status ]]; then
    fail "$what: status $rc, expected $status; output: $out"
  elif [[ -n $named && $out != *"of $named"* ]]; then
    fail "$what: does not name $named; output: $out"
  elif [[ $out == *moc_f.cpp* || $out == *run.sh* ]]; then
    fail "$what: looked into the build folder; output: $out"
  elif [[ $out == *debian/* ]]; then
    fail "$what: looked into debian/; output: $out"
  fi
}

for build in obj-x86_64-linux-gnu build out/debian; do
  tree=$scratch/$vcs-${build//\//-}
  make_tree "$tree" "$build"
  if [[ $vcs == git ]]; then
    git -C "$tree" init -q
    git -C "$tree" add src CMakeLists.txt debian/rules
  fi
  expect "$vcs, build folder $build" "$tree" 0

  # An unmarked file of the tree fails, committed or new.
  printf 'int g();\n' >"$tree/src/g.h"
  expect "$vcs, build folder $build, unmarked src/g.h" "$tree" 1 src/g.h
  rm "$tree/src/g.h"

  # A folder named like a build folder but holding no build is part of the tree.
  mkdir -p "$tree/build-notes"
  printf 'int h();\n' >"$tree/build-notes/h.cpp"
  expect "$vcs, build folder $build, unmarked build-notes/h.cpp" "$tree" 1 build-notes/h.cpp
  rm -r "$tree/build-notes"
done

if [[ $failures -ne 0 ]]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
echo "the licence check ($vcs) leaves build folders and debian/ out and finds unmarked files of the tree"
