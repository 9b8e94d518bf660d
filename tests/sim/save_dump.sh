#!/usr/bin/env bash
# The simulator's save dump prints every stored string, also one whose bytes are not UTF-8 (written by another
# program or left by damage), and a save file found empty is said on the way in.
# Usage: save_dump.sh SIMULATOR DATA_DIR
set -u
sim=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

printf 'set-save Name string ab\xffcd\nwait 0.1\n' >"$work/bytes.txt"
out=$("$sim" --data "$data" --script "$work/bytes.txt" --dump-save 2>&1)
status=$?
if [ "$status" -ne 0 ] || [[ "$out" != *'"Name":{"string":"ab'$'\xef\xbf\xbd''cd"}'* ]]; then
  echo "FAIL non-UTF-8 string: status $status, output: $out"; failures=$((failures + 1))
fi

: >"$work/empty.sqlite3"
out=$("$sim" --data "$data" --save "$work/empty.sqlite3" --seconds 0.1 2>&1)
status=$?
if [ "$status" -ne 0 ] || [[ "$out" != *"was an empty file"* ]]; then
  echo "FAIL empty save: status $status, output: $out"; failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"; exit 1
fi
