#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: tests/package/check_debian_folder.sh SOURCE_DIR VERSION
# debian/ says what the tree says: the package changelog's newest entry is VERSION (the
# project's) and holds the items of CHANGELOG.md's newest entry, and the copyright file
# carries LICENSE's holder and permission text.
set -uo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 SOURCE_DIR VERSION" >&2; exit 2; }
src=$1 version=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

head_line=$(head -n1 -- "$src/debian/changelog")
[[ $head_line =~ ^vortell\ \(([^\)]*)\)\  ]] || fail "debian/changelog starts with '$head_line'"
[[ ${BASH_REMATCH[1]:-} == "$version" ]] ||
  fail "debian/changelog's newest entry is ${BASH_REMATCH[1]:-none}, the project's version is $version"

# The newest entry's items, as plain lines: CHANGELOG.md's "- " and "  " against the
# Debian changelog's "  * " and "    ".
newest_md=$(awk '/^## /{n++; next} n==1 && NF' "$src/CHANGELOG.md" | sed -E 's/^- /* /; s/^  /  /')
newest_deb=$(awk '/^ -- /{exit} NR>1 && NF' "$src/debian/changelog" | sed -E 's/^  \* /* /; s/^    /  /')
[[ $newest_md == "$newest_deb" ]] ||
  fail "debian/changelog's newest items differ from CHANGELOG.md's:"$'\n'"$(diff <(echo "$newest_md") <(echo "$newest_deb"))"

# LICENSE: "Copyright (c) YEAR HOLDER", then the permission text from "Permission".
holder=$(sed -n 's/^Copyright (c) //p' "$src/LICENSE")
grep -qx "Copyright: $holder" "$src/debian/copyright" ||
  fail "debian/copyright does not name the holder '$holder'"
licence=$(sed -n '/^Permission/,$p' "$src/LICENSE")
# The copyright file's stand-alone MIT paragraph: its lines after "License: MIT", each
# indented by one space, a lone "." for an empty line.
copyright=$(awk '/^License: MIT$/{p=1; next} !/^ /{p=0} p' "$src/debian/copyright" | sed -E 's/^ \.$//; s/^ //')
[[ -n $copyright && $copyright == "$licence" ]] ||
  fail "debian/copyright's MIT text differs from LICENSE's:"$'\n'"$(diff <(echo "$licence") <(echo "$copyright"))"

[[ $failures -eq 0 ]] || exit 1
echo "debian/ agrees with the project's version, CHANGELOG.md and LICENSE"
