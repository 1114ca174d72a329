#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gate settings (room 0x191 with only set 46
# armed: the shop gate et0080 beside the start; the scripted pad presses
# the prompt's button, then the window's decide button). The log shows, in
# order, the set armed, the gate's question opened, its trip's warp to the
# shop room 0xF00 and that room asked for, which the demo folder does not
# hold (it runs empty); the gate's pack loads.
# Usage: run_gate_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gate-settings.txt" "$game/stderr"
warp='^\[et0080\] warp 0xf00$'
shop='^\[StageFlow\] Rf00 (loaded|created)$'
wait_for_after "$game/stderr" "$seconds" "$warp" "$shop"
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(DevEnemySet|EnemySet|HudSystem|et0080|StageFlow|RoomLoadSlot)\]' \
  '^\[DevEnemySet\] only set 46 arms$' \
  '^\[EnemySet\] room 191: set 46 armed$' \
  '^\[HudSystem\] message window 10000001 opened$' \
  "$warp" \
  '^\[StageFlow\] R191 released$' \
  'stf.rf00\.dat gave no data' \
  "$shop"
if grep -aE '^\[et0080\] no free task|not loaded \(0x6008[01]\)|et008[01]: .*(absent|no load area)' "$game/stderr"; then
  echo "the gate's pack or its trip is missing" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the shop gate beside the start asked its question, was answered yes and warped to room 0xF00"
