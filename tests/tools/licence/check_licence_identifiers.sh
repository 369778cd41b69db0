#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check_licence_identifiers.sh SOURCE_DIR
# Lists every source, script and build file of the tree that lacks the line
# "SPDX-License-Identifier: MIT" near its top (the REUSE convention), and fails if any
# does. The files are git's, committed or new but not ignored; without git, all files
# under SOURCE_DIR outside the build folders.
set -euo pipefail
cd "$1"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() { git ls-files --cached --others --exclude-standard; }
else
  list_files() { find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'; }
fi

# Sources, scripts and build files by name; any other file that starts with "#!" too.
# Data (pictures, the fuzz corpus), the licence and copyright texts and the prose
# documents (*.md) carry none.
needs_identifier() {
  case $1 in
    *.cpp | *.h | *.sh | *.py | *.cmake | *.in | *.svg | *.xml | */CMakeLists.txt | CMakeLists.txt | \
      Makefile | .clang-format | .clang-tidy | .gitignore) return 0 ;;
  esac
  [[ $(head -c 2 -- "$1" | tr -d '\0') == '#!' ]]
}

missing=0
while IFS= read -r file; do
  [[ -f $file ]] || continue   # deleted but not yet committed
  needs_identifier "$file" || continue
  if ! head -n 5 -- "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX-License-Identifier: MIT in the first lines of $file"
    missing=$((missing + 1))
  fi
done < <(list_files)

if [[ $missing -ne 0 ]]; then
  echo "$missing file(s) lack the licence identifier" >&2
  exit 1
fi
echo "every source, script and build file names its licence"
