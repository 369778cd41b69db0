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
  [ "$key" = "K7mQx2" ] || { echo "skipped: hand-computed signature is for the default key"; exit 0; }
  printf 'lxmWjR6\r\n02 03 00042 A\r\n' >hs.dat
  expect_exit 0 "$hstool" show hs.dat
  [ "$(cat "$out")" = 'valid
{"dims": 2, "size": 3, "time": 42, "name": "A"}' ] || fail "show printed: $(cat "$out")"
  echo '{"dims": 2, "size": 3, "time": 42, "name": "A"}' | expect_exit 0 "$hstool" write new.dat
  cmp -s hs.dat new.dat || fail "write gave $(od -c new.dat)"
  ;;
rejected_files)
  echo "$entries" | expect_exit 0 "$hstool" write hs.dat
  sed -i 's/00043/00044/' hs.dat
  expect_exit 1 "$hstool" show hs.dat
  [ "$(cat "$out")" = rejected ] || fail "tampered file printed: $(cat "$out")"
  expect_exit 1 "$hstool" show missing.dat
  [ "$(cat "$out")" = rejected ] || fail "missing file printed: $(cat "$out")"
  : >empty.dat
  expect_exit 1 "$hstool" show empty.dat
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
write_failure)
  mkdir hs.dat
  echo "$entries" | expect_exit 1 "$hstool" write hs.dat
  one_line_error
  grep -q '"hs.dat"' "$err" || fail "error does not name the file: $(cat "$err")"
  [ -d hs.dat ] && [ "$(ls -A)" = hs.dat ] || fail "failed write left: $(ls -A)"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"
