#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check_licence_identifiers.sh SOURCE_DIR
# Lists every source, script and build file of the tree that lacks the line
# "SPDX-License-Identifier: MIT" near its top (the REUSE convention), and fails if any
# does. The files are git's, committed or new but not ignored; without git, all files
# under SOURCE_DIR. Either way a build folder is no part of the tree, wherever it lies
# and whatever its name (a packager's obj-x86_64-linux-gnu/, say): a folder holding a
# CMakeCache.txt is left out with all it holds. So is debian/, Debian's packaging: its
# licence is given by debian/copyright, as Debian has it, and a package build writes
# scripts of debhelper's own there.
set -euo pipefail
cd "$1"

# The folders left out, as "./path/": debian/ and the build folders under the tree. The
# tree itself never counts as a build folder, since a build made right in it generates
# its files among the sources.
left_out=(./debian/)
while IFS= read -r cache; do
  folder=${cache%/CMakeCache.txt}
  [[ $folder == . ]] || left_out+=("$folder/")
done < <(find . -path ./.git -prune -o -name CMakeCache.txt -type f -print)

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() {
    local file folder
    while IFS= read -r file; do
      for folder in "${left_out[@]}"; do
        [[ ./$file == "$folder"* ]] && continue 2
      done
      printf '%s\n' "$file"
    done < <(git ls-files --cached --others --exclude-standard)
  }
else
  list_files() {
    local prune=(-path ./.git)
    local folder
    for folder in "${left_out[@]}"; do prune+=(-o -path "${folder%/}"); done
    find . \( "${prune[@]}" \) -prune -o -type f -print | sed 's|^\./||'
  }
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
