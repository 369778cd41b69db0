#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: hstool_test.sh HSTOOL SIGNATURE_KEY CASE
set -uo pipefail
hstool=$1
key=$2
case_name=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files" && cd "$work/files" || exit 1
out=$work/out
err=$work/err

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_exit CODE COMMAND...: runs COMMAND, output to out/err, checks the code.
expect_exit() {
  local want=$1; shift
  "$@" >"$out" 2>"$err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "'$*' exited $got, expected $want; stderr: $(cat "$err")"
}

one_line_error() {
  [ "$(wc -l <"$err")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$err")"
  [ ! -s "$out" ] || fail "expected no output, got: $(cat "$out")"
}

entries='{"dims": 4, "size": 10, "time": 99999, "name": " Spaced  "}
{"dims": 2, "size": 3, "time": 0, "name": ""}

{"dims": 3, "size": 7, "time": 42, "name": "Ann"}
{"dims": 3, "size": 7, "time": 43, "name": "Later wins"}'

case $case_name in
round_trip)
  echo "$entries" | expect_exit 0 "$hstool" write hs.dat
  expect_exit 0 "$hstool" show hs.dat
  expected='valid
{"dims": 2, "size": 3, "time": 0, "name": ""}
{"dims": 3, "size": 7, "time": 43, "name": "Later wins"}
{"dims": 4, "size": 10, "time": 99999, "name": " Spaced  "}'
  [ "$(cat "$out")" = "$expected" ] || fail "show printed: $(cat "$out")"
  # The entry lines as the game writes them, each ending in CR LF.
  tail -n +2 hs.dat | od -c | grep -q '0   2       0   3       0   0   0   0   0      \\r  \\n' \
    || fail "entry line of 2x3 not as expected: $(od -c hs.dat)"
  [ "$(tail -c 2 hs.dat | od -An -c | tr -d ' ')" = '\r\n' ] || fail "file does not end in CR LF"
  # show's entry lines feed write again and give the same file.
  cp hs.dat first.dat
  tail -n +2 "$out" >shown.jsonl
  expect_exit 0 "$hstool" write hs.dat <shown.jsonl
  cmp -s hs.dat first.dat || fail "rewriting show's output changed the file"
  ;;
hand_signed_file)
  [ "$key" = "K7mQx2" ] || { echo "skipped: hand-computed signature is for the default key"; exit 77; }
  printf 'lxmWjR6\r\n02 03 00042 A\r\n' >hs.dat
  expect_exit 0 "$hstool" show hs.dat
  [ "$(cat "$out")" = 'valid
{"dims": 2, "size": 3, "time": 42, "name": "A"}' ] || fail "show printed: $(cat "$out")"
  echo '{"dims": 2, "size": 3, "time": 42, "name": "A"}' | expect_exit 0 "$hstool" write new.dat
  cmp -s hs.dat new.dat || fail "write gave $(od -c new.dat)"
  ;;
rejected_files)
  # Each file is rejected with its own reason on the first line.
  echo "$entries" | expect_exit 0 "$hstool" write hs.dat
  sed -i 's/00043/00044/' hs.dat
  : >empty.dat
  mkdir dir.dat
  # One byte over the limit: a long name line, then the file padded to 65537 bytes.
  head -c 65537 /dev/zero | tr '\0' 'a' >large.dat
  while IFS='|' read -r file reason; do
    expect_exit 1 "$hstool" show "$file"
    [ "$(cat "$out")" = "rejected: $reason" ] || fail "$file printed: $(cat "$out")"
  done <<'REJECTED'
hs.dat|the signature does not match the entries
missing.dat|the file is missing
empty.dat|the file is empty
dir.dat|not a regular file
large.dat|larger than 65536 bytes
REJECTED
  ;;
malformed_input)
  echo "$entries" | expect_exit 0 "$hstool" write hs.dat
  cp hs.dat before.dat
  while IFS= read -r bad; do
    printf '%s\n%s\n' '{"dims": 2, "size": 4, "time": 1, "name": "ok"}' "$bad" \
      | expect_exit 2 "$hstool" write hs.dat
    one_line_error
    grep -q 'line 2' "$err" || fail "error does not name line 2: $(cat "$err")"
    cmp -s hs.dat before.dat || fail "malformed line '$bad' changed the file"
    printf '%s\n' "$bad" | expect_exit 2 "$hstool" write new.dat
    [ ! -e new.dat ] || fail "malformed line '$bad' created a file"
  done <<'BAD'
not json
[2, 3, 42, "A"]
{"dims": 5, "size": 3, "time": 42, "name": "A"}
{"dims": 2, "size": 11, "time": 42, "name": "A"}
{"dims": 2, "size": 3, "time": -1, "name": "A"}
{"dims": 2, "size": 3, "time": 100000, "name": "A"}
{"dims": 2, "size": 3, "time": 4.5, "name": "A"}
{"dims": "2", "size": 3, "time": 42, "name": "A"}
{"dims": 2, "size": 3, "time": 42}
{"dims": 2, "size": 3, "time": 42, "name": 7}
{"dims": 2, "size": 3, "time": 42, "name": "A", "extra": 1}
{"dims": 2, "size": 3, "time": 42, "name": "two\nlines"}
{"dims": 2, "size": 3, "time": 42, "name": "cr\r"}
{"dims": 2, "size": 3, "time": 42, "name": "nul\u0000"}
{"dims": 2, "size": 3, "time": 42, "name": "\u0100"}
BAD
  ;;
bad_arguments)
  for args in "" "show" "write" "frob hs.dat" "show a.dat b.dat" "show --bogus hs.dat"; do
    # shellcheck disable=SC2086
    expect_exit 2 "$hstool" $args </dev/null
    one_line_error
  done
  expect_exit 2 "$hstool" frob hs.dat
  grep -q 'unknown subcommand "frob"' "$err" || fail "frob: $(cat "$err")"
  [ -z "$(ls)" ] || fail "bad arguments left files: $(ls)"
  expect_exit 0 "$hstool" --help
  ;;
latin1_names)
  echo '{"dims": 3, "size": 5, "time": 7, "name": "Ärger ÿ"}' | expect_exit 0 "$hstool" write hs.dat
  tail -n +2 hs.dat | grep -q "$(printf '03 05 00007 \xc4rger \xff\r')" \
    || fail "name not stored as Latin-1: $(od -c hs.dat)"
  expect_exit 0 "$hstool" show hs.dat
  grep -qx '{"dims": 3, "size": 5, "time": 7, "name": "Ärger ÿ"}' "$out" || fail "show printed: $(cat "$out")"
  ;;
unreadable_input)
  # Standard input closed, or a directory: an error, and the file keeps its entries.
  echo "$entries" | expect_exit 0 "$hstool" write hs.dat
  cp hs.dat before.dat
  expect_exit 2 "$hstool" write hs.dat <&-
  one_line_error
  mkdir dir
  expect_exit 2 "$hstool" write hs.dat <dir
  one_line_error
  grep -q 'standard input' "$err" || fail "error does not name standard input: $(cat "$err")"
  cmp -s hs.dat before.dat || fail "unreadable input changed the file"
  # An empty standard input is an empty table, written as asked.
  expect_exit 0 "$hstool" write hs.dat </dev/null
  [ "$(od -An -c hs.dat | tr -d ' ')" = '\r\n' ] || fail "empty input wrote $(od -c hs.dat)"
  ;;
too_large)
  # A file the game would reject on reading is not written: names of 65 KiB in all.
  name=$(head -c 3000 /dev/zero | tr '\0' 'n')
  for size in 3 4 5 6 7 8 9 10; do
    for dims in 2 3 4; do
      echo "{\"dims\": $dims, \"size\": $size, \"time\": 1, \"name\": \"$name\"}"
    done
  done >big.jsonl
  echo "$entries" | expect_exit 0 "$hstool" write hs.dat
  cp hs.dat before.dat
  expect_exit 1 "$hstool" write hs.dat <big.jsonl
  one_line_error
  grep -q '65536' "$err" || fail "error does not give the limit: $(cat "$err")"
  cmp -s hs.dat before.dat || fail "the refused table changed the file"
  ;;
linked_and_protected)
  # Written through a symbolic link, keeping the mode; a read-only file stays as it is.
  mkdir store
  echo "$entries" | expect_exit 0 "$hstool" write store/hs.dat
  chmod 600 store/hs.dat
  ln -s store/hs.dat hs.dat
  echo '{"dims": 2, "size": 5, "time": 9, "name": "Link"}' | expect_exit 0 "$hstool" write hs.dat
  [ -L hs.dat ] || fail "the link was replaced"
  [ "$(stat -c %a store/hs.dat)" = 600 ] || fail "mode became $(stat -c %a store/hs.dat)"
  "$hstool" show store/hs.dat | grep -q '"name": "Link"' || fail "the target did not get the entry"
  chmod 444 store/hs.dat
  cp store/hs.dat before.dat
  echo "$entries" | expect_exit 1 "$hstool" write hs.dat
  one_line_error
  grep -q 'read-only' "$err" || fail "error does not say read-only: $(cat "$err")"
  cmp -s store/hs.dat before.dat || fail "a read-only file was replaced"
  ;;
write_failure)
  mkdir hs.dat
  echo "$entries" | expect_exit 1 "$hstool" write hs.dat
  one_line_error
  grep -q "\"$PWD/hs.dat\"" "$err" || fail "error does not name the file by its absolute path: $(cat "$err")"
  [ -d hs.dat ] || fail "the directory went"
  grep -q 'not a regular file' "$err" || fail "error does not say why: $(cat "$err")"
  [ "$(ls -A)" = hs.dat ] || fail "failed write left: $(ls -A)"
  ;;
no_file_name)
  # An empty path, or a folder named with a trailing slash: refused, nothing left behind
  # (no lock file named "..lock", here or in the folder).
  mkdir dir
  for path in "" dir/ dir/. .; do
    echo "$entries" | expect_exit 1 "$hstool" write "$path"
    one_line_error
  done
  [ "$(ls -A)" = dir ] || fail "refused writes left: $(ls -A)"
  [ -z "$(ls -A dir)" ] || fail "refused writes left in dir: $(ls -A dir)"
  expect_exit 1 "$hstool" show ""
  [ "$(cat "$out")" = "rejected: the file is missing" ] || fail "show '' printed: $(cat "$out")"
  ;;
foreign_link)
  # In a shared folder, a link that another user made to one of ours is not followed:
  # show rejects it, write refuses it and the file it leads to stays as it was.
  if [ "$(id -u)" -ne 0 ]; then
    [ "${VORTELL_STRICT:-}" = 1 ] && fail "under VORTELL_STRICT=1 the tests run as root, which this case needs"
    echo "skipped: needs root to make a link as another user"
    exit 77
  fi
  echo "$entries" | expect_exit 0 "$hstool" write mine.dat
  cp mine.dat before.dat
  mkdir -m 1777 shared
  ln -s "$PWD/mine.dat" shared/hs.dat
  chown -h nobody shared/hs.dat
  expect_exit 1 "$hstool" show shared/hs.dat
  [ "$(cat "$out")" = "rejected: a link on the way was made by another user" ] || fail "show printed: $(cat "$out")"
  echo '{"dims": 2, "size": 5, "time": 9, "name": "Link"}' | expect_exit 1 "$hstool" write shared/hs.dat
  one_line_error
  grep -q "\"$PWD/shared/hs.dat\" is a link made by another user" "$err" || fail "write said: $(cat "$err")"
  cmp -s mine.dat before.dat || fail "the link's target was replaced"
  [ -L shared/hs.dat ] || fail "the link went"
  [ "$(ls -A shared)" = hs.dat ] || fail "the refused write left: $(ls -A shared)"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"
