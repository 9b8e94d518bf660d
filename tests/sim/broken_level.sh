#!/usr/bin/env bash
# A broken workshop file stops the simulator at launch with exit status 1 and a message that names the file, the
# place in it and the problem. Each case is a real mistake a designer could make while editing the level.
# Usage: broken_level.sh SIMULATOR DATA_DIR
set -u
sim=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check NAME SED_EXPRESSION EXPECTED_MESSAGE_PART
  local name=$1 edit=$2 expected=$3
  rm -rf "$work/data" && cp -r "$data" "$work/data"
  sed -i "$edit" "$work/data/scenes/workshop.json"
  if cmp -s "$data/scenes/workshop.json" "$work/data/scenes/workshop.json"; then
    echo "FAIL $name: the edit changed nothing"; failures=$((failures + 1)); return
  fi
  local out status
  out=$("$sim" --data "$work/data" --seconds 1 2>&1)
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL $name: exit status $status, expected 1"; failures=$((failures + 1)); return
  fi
  case "$out" in
    *"workshop.json: "*"$expected"*) echo "ok   $name: ${out%%$'\n'*}" ;;
    *) echo "FAIL $name: message was: $out"; failures=$((failures + 1)) ;;
  esac
}

check "misspelt component"  's/"type": "LevelManager"/"type": "LevelManagr"/' \
      '/objects/0/components/0: unknown component type "LevelManagr"'
check "text for a number"   '0,/"fieldOfView": 50/s//"fieldOfView": "wide"/' \
      '(Camera).fieldOfView: must be a number, got "wide"'
check "unknown field"       '0,/"fieldOfView": 50/s//"fieldOfVeiw": 50/' \
      '(Camera): unknown field "fieldOfVeiw"'
check "missing comma"       '0,/"fieldOfView": 50,/s//"fieldOfView": 50/' \
      'parse error at line'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"; exit 1
fi
