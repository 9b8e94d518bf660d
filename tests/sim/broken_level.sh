#!/usr/bin/env bash
# A broken workshop file stops the simulator at launch with exit status 1 and a message that names the file, the
# place in it and the problem. Each case is a real mistake a designer could make while editing the level, in the
# area file it is made in.
# Usage: broken_level.sh SIMULATOR DATA_DIR
set -u
sim=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check NAME FILE SED_EXPRESSION EXPECTED_MESSAGE_PART (FILE under data/scenes, named by the message)
  local name=$1 file=$2 edit=$3 expected=$4
  rm -rf "$work/data" && cp -r "$data" "$work/data"
  sed -i "$edit" "$work/data/scenes/$file"
  if cmp -s "$data/scenes/$file" "$work/data/scenes/$file"; then
    echo "FAIL $name: the edit changed nothing"; failures=$((failures + 1)); return
  fi
  local out status
  out=$("$sim" --data "$work/data" --seconds 1 2>&1)
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL $name: exit status $status, expected 1"; failures=$((failures + 1)); return
  fi
  case "$out" in
    *"$expected"*) echo "ok   $name: ${out%%$'\n'*}" ;;
    *) echo "FAIL $name: message was: $out"; failures=$((failures + 1)) ;;
  esac
}

check "misspelt component"  workshop/managers.json 's/"type": "LevelManager"/"type": "LevelManagr"/' \
      'managers.json: /objects/0/components/0: unknown component type "LevelManagr"'
check "text for a number"   workshop/cameras.json '0,/"fieldOfView": 50/s//"fieldOfView": "wide"/' \
      'cameras.json: /objects/0/children/0/components/1 (Camera).fieldOfView: must be a number, got "wide"'
check "unknown field"       workshop/cameras.json '0,/"fieldOfView": 50/s//"fieldOfVeiw": 50/' \
      'cameras.json: /objects/0/children/0/components/1 (Camera): unknown field "fieldOfVeiw"'
check "missing comma"       workshop/cameras.json '0,/"fieldOfView": 50,/s//"fieldOfView": 50/' \
      'cameras.json: parse error at line'
check "misspelt area file"  workshop.json 's/"scenes\/workshop\/player.json"/"scenes\/workshop\/players.json"/' \
      'workshop.json: /include/3: '
check "player missing"      workshop.json '/"scenes\/workshop\/player.json",/d' \
      'cameras.json: /objects/0/children/0/components/0 (CameraRig).target: no object at "Player"'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"; exit 1
fi
