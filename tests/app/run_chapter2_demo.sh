#!/usr/bin/env bash
# Writes the demo game folder with demodata --game (its area 0x120 pack is
# the tumbling box's) and runs zorvane there on the reference backend,
# started in area 0x120 at phase 0 on a fresh record. The log shows room
# 0x120's script saving restart point 0, playing the encounter's three
# events, reaching phase 0 and beginning the em1001 battle (flag 390).
# Usage: run_chapter2_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 20\n[PHASE] 0\n' >"$game/chapter2-settings.txt"
start_zorvane "$exe" "$game" "$game/chapter2-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[cR120\] em1001 battle begun'
stop_zorvane "$pid"
expected=(
  '\[ScenarioManager\] R120 runs cR120'
  '^\[cR120\] start$'
  '^\[cR120\] restart point 0$'
  '^\[cR120\] event \(0, 16\)$'
  '^\[cR120\] event \(0, 7\)$'
  '^\[cR120\] event \(0, 98\)$'
  '^\[cR120\] phase 0 reached$'
  '^\[cR120\] restart point 0$'
  '^\[cR120\] em1001 battle begun \(390\)$'
)
expect_in_order "$game/stderr" '\[(cR120|ScenarioManager)\]' "${expected[@]}"
echo "room 0x120 saves restart point 0, plays the encounter and begins the em1001 battle"
