#!/usr/bin/env bash
# Writes the demo game folder with the station area's fixture over it
# (demodata --game, then --station): room 0x110's pack with the bridge's scene flag area and
# restart points 4 and 5, and settings that start area 0x110 at phase 8.
# The log shows, in order: the room's class, its start at phase 8 (groups
# 0-7 set, so 293 is), restart point 4 saved by rule 36, then the bridge
# task, and no second start of it (294 is set after the save).
# Usage: run_station_fixture.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --station "$game"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/station-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
last='^\[cR110\] task VizudBridge$'
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  grep -aqE "$last" "$game/stderr" && break
  kill -0 "$pid" 2>/dev/null || break
done
sleep 1
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expected=(
  '\[ScenarioManager\] R110 runs cR110'
  '^\[cR110\] start \(phase 8\)$'
  '^\[cR110\] restart point 4 saved$'
  "$last"
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "missing after line $line: $want" >&2
    grep -a 'cR110\|ScenarioManager\|StageFlow\|RestartPoints' "$game/stderr" | head -40 >&2
    tail -5 "$game/stderr" >&2
    exit 1
  fi
  line=$((line + found))
done
if [ "$(grep -ac '^\[cR110\] task VizudBridge$' "$game/stderr")" != 1 ]; then
  echo "the bridge task started more than once" >&2
  exit 1
fi
echo "station fixture: restart point 4 saved, then the bridge task"
