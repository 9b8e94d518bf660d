#!/usr/bin/env bash
# The soak: the shipped level left running in the simulator for 1 and for HOURS simulated hours. What is alive at
# the end (objects, components, routines, tweens) must be the same after both, and the longer run's peak memory at
# most a tenth above the shorter's. Both runs count with --stats, whose tick times keep a fixed size, so they are
# measured alike. The tests run 1 h against 4 h (sim.soak); scripts/soak runs the day-long form.
# Usage: soak.sh SIMULATOR DATA_DIR HOURS
set -euo pipefail
sim=$1
data=$2
hours=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A counts peak
for h in 1 "$hours"; do
  out=$("$sim" --data "$data" --save "$work/save-$h.sqlite3" --seconds $((h * 3600)) --stats 2>&1)
  counts[$h]=$(grep '^live objects:' <<<"$out")
  peak[$h]=$(sed -n 's/^peak memory: \([0-9.]*\) MiB$/\1/p' <<<"$out")
  [ -n "${counts[$h]}" ] && [ -n "${peak[$h]}" ] || { echo "soak: no figures after $h h: $out" >&2; exit 1; }
  echo "$h h: ${counts[$h]}; peak memory: ${peak[$h]} MiB"
done
[ "${counts[1]}" = "${counts[$hours]}" ] || { echo "soak: what is alive changed between 1 h and $hours h" >&2; exit 1; }
awk -v short="${peak[1]}" -v long="${peak[$hours]}" 'BEGIN { exit !(long <= short * 1.1) }' ||
  { echo "soak: peak memory grew between 1 h and $hours h" >&2; exit 1; }
echo "soak: flat from 1 h to $hours h"
