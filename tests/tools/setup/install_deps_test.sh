#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: install_deps_test.sh SCRIPTS_DIR
# scripts/install-deps against a stubbed dpkg-query, apt-get, apt-cache, apt-config and
# sudo: without an argument it asks apt for the game's missing packages alone, never a
# test tool; with --test for the missing test tools too; with nothing to install it
# calls apt not at all, also when a check tool that the release lacks stays missing.
set -euo pipefail
scripts=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

stubs=$scratch/bin
mkdir -p "$stubs" "$scratch/lists"
# dpkg-query -W -f=FORMAT NAME...: every name is installed but those in $MISSING ("*": all).
cat >"$stubs/dpkg-query" <<'EOF'
#!/usr/bin/env bash
for name in "$@"; do
  [[ $name == -* ]] && continue
  [[ " $MISSING " == *" $name "* || $MISSING == "*" ]] || printf 'ii %s\n' "$name"
done
EOF
# apt-get: records its arguments, one call a line.
cat >"$stubs/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$APT_LOG"
EOF
# apt-cache policy -- NAME: a candidate unless NAME is in $UNOFFERED.
cat >"$stubs/apt-cache" <<'EOF'
#!/usr/bin/env bash
name=${!#}
if [[ " $UNOFFERED " == *" $name "* ]]; then echo "  Candidate: (none)"; else echo "  Candidate: 1.0"; fi
EOF
cat >"$stubs/apt-config" <<'EOF'
#!/usr/bin/env bash
echo "lists='$LISTS/'"
EOF
cat >"$stubs/sudo" <<'EOF'
#!/usr/bin/env bash
exec "$@"
EOF
chmod +x "$stubs"/*

# run WHAT MISSING UNOFFERED ARGS...: runs install-deps; its apt calls end in $scratch/apt.
run() {
  local what=$1
  : >"$scratch/apt"
  status=0
  output=$(PATH="$stubs:$PATH" MISSING=$2 UNOFFERED=$3 APT_LOG=$scratch/apt LISTS=$scratch/lists \
    "$scripts/install-deps" "${@:4}" 2>&1) || status=$?
  [[ $status -eq 0 ]] || fail "$what: status $status; output: $output"
}
# The packages that apt was asked to install, one a line, sorted.
installed_asked() { sed -n 's/^install .*--no-install-recommends //p' "$scratch/apt" | tr ' ' '\n' | sort; }
expect_asked() {  # expect_asked WHAT NAME...: apt installs exactly these
  local what=$1 want
  shift
  want=$(printf '%s\n' "$@" | sort)
  [[ $(installed_asked) == "$want" ]] || fail "$what: asked apt for [$(installed_asked | xargs)], expected [$*]"
}
expect_no_apt() {
  [[ ! -s $scratch/apt ]] || fail "$1: apt was called: $(cat "$scratch/apt")"
}

touch "$scratch/lists/deb.debian.org_debian_dists_trixie_main_binary-amd64_Packages"

run "nothing missing" "" ""
expect_no_apt "nothing missing"

run "a test tool missing, the game's packages asked" "xvfb orca libgtest-dev" ""
expect_no_apt "a test tool missing, the game's packages asked"

run "game and test packages missing, the game's asked" "qt6-base-dev xvfb fonts-wine" ""
expect_asked "game and test packages missing, the game's asked" fonts-wine qt6-base-dev
grep -qx 'update -qq' "$scratch/apt" || fail "no apt-get update before the install: $(cat "$scratch/apt")"

run "game and test packages missing, --test" "qt6-base-dev xvfb libgtest-dev" "" --test
expect_asked "game and test packages missing, --test" libgtest-dev qt6-base-dev xvfb

# On a fresh machine everything is missing: the game's build and run needs are asked for,
# none of the test tools, whose dozens of packages a player does not need.
run "fresh machine, the game's packages" "*" ""
asked=$(installed_asked | xargs)
for name in make g++ cmake qt6-base-dev libjpeg-dev fonts-wine; do
  [[ " $asked " == *" $name "* ]] || fail "fresh machine: $name not asked for: [$asked]"
done
for name in xvfb weston orca openbox clang clang-tidy libgtest-dev libbenchmark-dev lintian debootstrap; do
  [[ " $asked " != *" $name "* ]] || fail "fresh machine: the test tool $name asked for: [$asked]"
done

run "fresh machine, --test" "*" "" --test
asked=$(installed_asked | xargs)
for name in make qt6-base-dev xvfb weston orca clang-tidy libgtest-dev lintian debootstrap; do
  [[ " $asked " == *" $name "* ]] || fail "fresh machine, --test: $name not asked for: [$asked]"
done

# A check tool that the release does not offer is missing on every run: with apt's lists
# there, no update is fetched for it each time.
run "a check tool the release lacks" "piuparts" "piuparts" --test
expect_no_apt "a check tool the release lacks"
[[ $output == *"piuparts: this release does not offer it"* ]] ||
  fail "a check tool the release lacks: not said: $output"

rm -f "$scratch/lists"/*
run "a check tool, no lists yet" "piuparts" "piuparts" --test
grep -qx 'update -qq' "$scratch/apt" || fail "no lists yet: no apt-get update: $(cat "$scratch/apt")"
expect_asked "a check tool, no lists yet"

status=0
PATH="$stubs:$PATH" "$scripts/install-deps" --tests >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "an unknown argument: status $status, expected 2 (usage)"

[[ $failures -eq 0 ]] || exit 1
echo "install-deps: the game's packages alone without --test, the test tools with it"
