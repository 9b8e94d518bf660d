#!/usr/bin/env bash
# A broken level file stops the simulator at launch with exit status 1 and a message that names the file, the
# place in it and the problem, as its first line. Each case is a real mistake a designer could make while editing
# the level, in the area file or shared asset file it is made in.
# Usage: broken_level.sh SIMULATOR DATA_DIR
set -u
sim=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME FILE SED_EXPRESSION EXPECTED_FIRST_LINE_PART [SECONDS] (FILE under data/, named by the message; SECONDS
# of play, for a mistake that shows only once the level starts after the boot screen)
check() {
  local name=$1 file=$2 edit=$3 expected=$4 seconds=${5:-1}
  rm -rf "$work/data" && cp -r "$data" "$work/data"
  sed -i "$edit" "$work/data/$file"
  if cmp -s "$data/$file" "$work/data/$file"; then
    echo "FAIL $name: the edit changed nothing"; failures=$((failures + 1)); return
  fi
  local out status
  out=$("$sim" --data "$work/data" --seconds "$seconds" 2>&1)
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL $name: exit status $status, expected 1"; failures=$((failures + 1)); return
  fi
  case "${out%%$'\n'*}" in
    *"$expected"*) echo "ok   $name: ${out%%$'\n'*}" ;;
    *) echo "FAIL $name: message was: $out"; failures=$((failures + 1)) ;;
  esac
}

check "misspelt component"  scenes/workshop/managers.json 's/"type": "LevelManager"/"type": "LevelManagr"/' \
      'managers.json: /objects/0/components/0: unknown component type "LevelManagr"'
check "text for a number"   scenes/workshop/cameras.json '0,/"fieldOfView": 50/s//"fieldOfView": "wide"/' \
      'cameras.json: /objects/0/children/0/components/1 (Camera).fieldOfView: must be a number from 1 to 179, got "wide"'
check "number out of range" scenes/workshop/cameras.json '0,/"fieldOfView": 50/s//"fieldOfView": 1000/' \
      'cameras.json: /objects/0/children/0/components/1 (Camera).fieldOfView: must be a number from 1 to 179, got 1000'
check "unknown field"       scenes/workshop/cameras.json '0,/"fieldOfView": 50/s//"fieldOfVeiw": 50/' \
      'cameras.json: /objects/0/children/0/components/1 (Camera): unknown field "fieldOfVeiw"'
check "missing comma"       scenes/workshop/cameras.json '0,/"fieldOfView": 50,/s//"fieldOfView": 50/' \
      'cameras.json: parse error at line'
check "misspelt area file"  scenes/workshop.json 's/"scenes\/workshop\/player.json"/"scenes\/workshop\/players.json"/' \
      'workshop.json: /include/3: '
check "player missing"      scenes/workshop.json '/"scenes\/workshop\/player.json",/d' \
      '(GameComponents).player: no object at "Player"'
check "broken materials"    materials.json '0,/"WorkshopFloor": {/s//"WorkshopFloor" {/' \
      'materials.json: parse error at line'
check "misspelt recipe"     sounds.json 's/"synth": "pop"/"synth": "popp"/' \
      'sound clip Stack: synth: no sound recipe named "popp"'
# Level data whose mistake only shows once its references are bound: the component refuses the level as it starts,
# after the boot screen.
started=8
check "no stack point"      scenes/workshop/player.json 's/"name": "BackStackPoint"/"name": "BackStackPt"/' \
      "bad level data: IdleCharacterStack 'Player': needs the children \"BackStackPoint\" and \"HandStackPoint\"" "$started"
check "one soil set twice"  scenes/workshop/floor.json 's/"currentSetOfSoil": "Mine\/SoilA"/"currentSetOfSoil": "Mine\/SoilB"/' \
      "MineManager 'StairRig': currentSetOfSoil and belowSetOfSoil must name two soil sets" "$started"
check "no start button"     scenes/workshop/canvas.json 's/"name": "TapToStart"/"name": "TapToBegin"/' \
      "UIManager 'GameCanvas': needs a child \"TapToStart\" with a Button" "$started"
check "gauge without image" scenes/workshop/player.json 's/"oxygenBarObject": "GameCanvas\/OxygenBar",/"oxygenBarObject": "GameCanvas\/OxygenBar"/;/"fillingImage"/d' \
      "CharacterOxygen 'Player': fillingImage must name the gauge's image" "$started"
# A refused start leaves the save as it found it: a save that has only seen the boot screen gets none of the keys
# the level's components write as they start.
rm -rf "$work/data" && cp -r "$data" "$work/data"
sed -i 's/"name": "BackStackPoint"/"name": "BackStackPt"/' "$work/data/scenes/workshop/player.json"
before=$("$sim" --data "$data" --save "$work/save" --seconds 1 --dump-save 2>&1)
"$sim" --data "$work/data" --save "$work/save" --seconds "$started" >/dev/null 2>&1
after=$("$sim" --data "$data" --save "$work/save" --seconds 0.02 --dump-save 2>&1)
if [ "$before" != "$after" ]; then
  echo "FAIL refused start: the save changed from $before to $after"; failures=$((failures + 1))
else
  echo "ok   refused start: the save is unchanged"
fi
# The cause alone: the scene objects naming the broken file's materials are not listed after it.
rm -rf "$work/data" && cp -r "$data" "$work/data"
sed -i '0,/"WorkshopFloor": {/s//"WorkshopFloor" {/' "$work/data/materials.json"
lines=$("$sim" --data "$work/data" --seconds 1 2>&1 | wc -l)
if [ "$lines" -ne 1 ]; then
  echo "FAIL broken materials: $lines lines, expected the cause alone"; failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"; exit 1
fi
