#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check_install.sh CMAKE BUILD_DIR SCRATCH_DIR GAME_DIR LAUNCHER_DIR APP_ID
# Installs BUILD_DIR into prefixes under SCRATCH_DIR (one plain, one whose path needs
# quoting in the desktop entry) and checks what a desktop and a player rely on. GAME_DIR
# and LAUNCHER_DIR are the folders of the game and its launcher under the prefix.
# desktop-file-validate, looked up on PATH as the test runs, checks the desktop entry;
# where it is missing every other check still runs, and the test then says so and skips
# (exit 77), or fails under VORTELL_STRICT=1, where `make test` has installed it.
set -euo pipefail
cmake=$1 build=$2 scratch=$3 game_dir=$4 launcher_dir=$5 app_id=$6
validate=$(command -v desktop-file-validate || true)
rm -rf -- "$scratch"
mkdir -p -- "$scratch"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Width x height from a PNG's IHDR chunk (bytes 16 to 23, big endian).
png_size() {
  od -An -tu1 -j16 -N8 -- "$1" |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# The program path of a one-word Exec value: string escapes first, then the Exec
# quoting (a double-quoted word with backslash escapes; an unquoted word may hold no
# blank and no reserved character), then %% for a literal %.
exec_program() {
  local value=$1 word='' out='' i c
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [[ $c == "\\" ]]; then
      i=$((i + 1)); c=${value:i:1}
      case $c in s) c=' ' ;; esac
    fi
    word+=$c
  done
  if [[ $word == \"*\" ]]; then
    word=${word:1:${#word}-2}
    for ((i = 0; i < ${#word}; i++)); do
      c=${word:i:1}
      if [[ $c == "\\" ]]; then i=$((i + 1)); c=${word:i:1}; fi
      out+=$c
    done
  elif [[ $word =~ [[:space:]\"\`\$\\] ]]; then
    out="(not one plain word: $word)"
  else
    out=$word
  fi
  printf '%s' "${out//%%/%}"
}

check_prefix() {
  local prefix=$1 size icon entry exec_line
  if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "cmake --install into '$prefix' failed"
    return
  fi
  [[ -x $prefix/$game_dir/vortell ]] || fail "no executable $prefix/$game_dir/vortell"
  [[ -x $prefix/$launcher_dir/vortell-launcher ]] ||
    fail "no executable $prefix/$launcher_dir/vortell-launcher"
  for file in share/man/man6/vortell.6.gz share/metainfo/$app_id.metainfo.xml \
              share/doc/vortell/LICENSE share/doc/vortell/README.md; do
    [[ -f $prefix/$file ]] || fail "missing $prefix/$file"
  done
  for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vortell.png
    if [[ ! -f $icon ]]; then
      fail "missing $icon"
    elif [[ $(png_size "$icon") != "${size}x${size}" ]]; then
      fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    fi
  done
  [[ -f $prefix/share/icons/hicolor/scalable/apps/vortell.svg ]] || fail "missing scalable icon"

  entry=$prefix/share/applications/$app_id.desktop
  if [[ ! -f $entry ]]; then
    fail "missing $entry"
    return
  fi
  if [[ -n $validate ]]; then
    "$validate" "$entry" || fail "desktop-file-validate rejects $entry"
  fi
  grep -qx 'Name=VORTELL' "$entry" || fail "entry lacks Name=VORTELL"
  grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "entry lacks the game categories"
  grep -qx 'Icon=vortell' "$entry" || fail "entry lacks Icon=vortell"
  exec_line=$(grep -m1 '^Exec=' "$entry" || true)
  if [[ $(exec_program "${exec_line#Exec=}") != "$prefix/$launcher_dir/vortell-launcher" ]]; then
    fail "'$exec_line' does not run $prefix/$launcher_dir/vortell-launcher"
  fi
}

check_prefix "$scratch/usr"
# CMake itself refuses a backslash in an install prefix, so none is tried here.
check_prefix "$scratch/odd \"prefix\" \$HOME \`x\` 100%"

# The launcher in a tree of its own, with a stand-in game where the installed one lies
# relative to it, which reports where it was started.
fake_tree="$scratch/fake tree"
fake_launcher="$fake_tree/$launcher_dir/vortell-launcher"
mkdir -p -- "$fake_tree/$launcher_dir" "$fake_tree/$game_dir"
cp -- "$scratch/usr/$launcher_dir/vortell-launcher" "$fake_launcher"
printf '#!/bin/sh\npwd\nprintf "%%s|" "$@"\n' >"$fake_tree/$game_dir/vortell"
chmod +x -- "$fake_tree/$game_dir/vortell"
ln -s -- "$fake_launcher" "$scratch/linked-launcher"

home="$scratch/home dir"
# The user database, as getent answers for the one running: its home folder is another
# one, so that a launcher that finds it is told from one that used HOME, and the real
# home of whoever runs the tests is never written.
user_db="$scratch/user db"
db_home="$scratch/db home"
mkdir -p -- "$user_db"
printf '#!/bin/sh\n[ "$1 $2" = "passwd %s" ] && echo "player:x:%s:%s::%s:/bin/sh"\n' \
  "$(id -u)" "$(id -u)" "$(id -g)" "$db_home" >"$user_db/getent"
chmod +x -- "$user_db/getent"
# name | XDG_DATA_HOME ('-' for unset) | HOME ('-' for unset) | launcher to run | expected working directory
cases=(
  "data home set|$scratch/data home|$home|$fake_launcher|$scratch/data home/vortell"
  "data home unset|-|$home|$fake_launcher|$home/.local/share/vortell"
  "data home empty||$home|$fake_launcher|$home/.local/share/vortell"
  "data home relative|rel/data|$home|$fake_launcher|$home/.local/share/vortell"
  "run through a symlink|$scratch/linked data|$home|$scratch/linked-launcher|$scratch/linked data/vortell"
  "home unset|-|-|$fake_launcher|$db_home/.local/share/vortell"
  "home empty|||$fake_launcher|$db_home/.local/share/vortell"
  "home unset, data home set|$scratch/data home|-|$fake_launcher|$scratch/data home/vortell"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name data_home home_value launcher expected <<<"$c"
  # env takes its -u options before the assignments.
  env_args=()
  settings=(PATH="$user_db:$PATH")
  if [[ $data_home == - ]]; then
    env_args+=(-u XDG_DATA_HOME)
  else
    settings+=(XDG_DATA_HOME="$data_home")
  fi
  if [[ $home_value == - ]]; then
    env_args+=(-u HOME)
  else
    settings+=(HOME="$home_value")
  fi
  env_args+=("${settings[@]}")
  if ! output=$(cd / && env "${env_args[@]}" "$launcher" "two words" '*'); then
    fail "$name: launcher failed"
    continue
  fi
  [[ $output == "$expected"$'\n'"two words|*|" ]] ||
    fail "$name: game started as '$output', wanted '$expected' with the arguments unchanged"
done

# The installed game itself starts from the launcher (it is still running when stopped).
status=0
# Three seconds of looking: a slow machine can only make a game that would fail later pass.
XDG_DATA_HOME="$scratch/real data" timeout 3 "$scratch/usr/$launcher_dir/vortell-launcher" \
  >"$scratch/run.log" 2>&1 || status=$?
if [[ $status -ne 124 ]]; then
  cat "$scratch/run.log" >&2
  fail "installed game exited with status $status instead of running"
fi
[[ -d "$scratch/real data/vortell" ]] || fail "launcher did not create the data folder"

if [[ -z $validate ]]; then
  if [[ ${VORTELL_STRICT:-} == 1 ]]; then
    fail "no desktop-file-validate under VORTELL_STRICT=1 (desktop-file-utils, which make test installs)"
  elif [[ $failures -eq 0 ]]; then
    echo "skipped: no desktop-file-validate (desktop-file-utils) to check the desktop entry; every other install check passed"
    exit 77
  fi
fi
if [[ $failures -ne 0 ]]; then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
echo "install tree checks passed"
