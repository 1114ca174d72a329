#!/usr/bin/env bash
# Writes the demo game folder with chapter 2's fixture over it (demodata
# --game, then --chapter2: area 0x120 with enemy set 10 of one em1001 at the
# first battle's place) and runs zorvane there on the reference backend,
# started in area 0x120 at phase 0 on a fresh record. The log shows room
# 0x120's script saving restart point 0, playing the encounter's three
# events, reaching phase 0 and beginning the em1001 battle (flag 390); the
# first hint shows; the settings' developer hit beats em1001, whose
# finished report ends the battle (flag 391) though the hints still wait.
# Usage: run_chapter2_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
ASAN_OPTIONS=detect_leaks=0 "$demodata" --chapter2 "$game"
start_zorvane "$exe" "$game" "$game/chapter2-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[cR120\] em1001 battle ended \(391\)$'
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
  '^\[cR120\] hint 4 shown$'
  '^\[DevHit\] frame [0-9]+: 21001 hit 5000, hit points 5000 -> 0$'
  '^\[cR120\] em1001 battle ended \(391\)$'
)
expect_in_order "$game/stderr" '\[(cR120|ScenarioManager|DevHit)\]' "${expected[@]}"
fail_on_sanitizer_report "$game/stderr"
echo "room 0x120 saves restart point 0, plays the encounter, begins the em1001 battle and ends it once em1001 is beaten"
