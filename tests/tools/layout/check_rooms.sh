#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check_rooms.sh SOURCE_DIR
# The house's rule: each folder includes only from the folders below it, and the core
# (maze/, scores/, game/) includes no Qt header. Lists every include that breaks it and
# fails if any does. The files are git's, committed or new but not ignored.
set -euo pipefail
cd "$1"

# The folders each folder's files may include from, besides its own.
declare -A below=(
  [maze]=""
  [scores]="maze"
  [game]="maze scores"
  [ui]=""
  [windows]="game maze scores ui"
  [app]="windows game maze scores ui"
  [tools]="app windows game maze scores ui"
  [bench]="app windows game maze scores ui"
  [fuzz]="game maze scores"
)
core="maze scores game"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() { git ls-files --cached --others --exclude-standard -- "$1"; }
else
  list_files() { find "$1" -type f; }
fi

broken=0
for room in "${!below[@]}"; do
  while IFS= read -r file; do
    [[ -f $file && ( $file == *.cpp || $file == *.h ) ]] || continue
    while IFS= read -r line; do
      if [[ $line =~ ^#include\ \"([a-z_]+)/ ]]; then
        used=${BASH_REMATCH[1]}
        if [[ $used != "$room" && " ${below[$room]} " != *" $used "* ]]; then
          echo "$file: $line: $room/ may not include from $used/"
          broken=$((broken + 1))
        fi
      elif [[ $line =~ ^#include\ \<Q && " $core " == *" $room "* ]]; then
        echo "$file: $line: $room/ is toolkit-free"
        broken=$((broken + 1))
      fi
    done < <(grep -E '^#include' -- "$file" || true)
  done < <(list_files "$room")
done

if [[ $broken -ne 0 ]]; then
  echo "$broken include(s) break the house's layering" >&2
  exit 1
fi
echo "every include points down the house; the core includes no Qt"
