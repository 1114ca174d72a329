#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its claw settings (the battle room, hand and
# foot weapon code 6), the soldiers' strikes held, the hand button held
# from frame 300 and "[DEV_OFFERED_HOLD] 300": the first soldier within
# reach offers its hold. The log shows, in order, the offered hold (163)
# with that soldier, the soldier held stunned (52), thrown by the hold's
# finish (65) and its death (99).
# Usage: run_code6_hold_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cp "$game/demo-claw-settings.txt" "$game/code6-hold-settings.txt"
printf '[DEV_PAD] 300 200 80 0 0\n[DEV_NO_STRIKES] 1\n[DEV_OFFERED_HOLD] 300\n' >>"$game/code6-hold-settings.txt"
start_zorvane "$exe" "$game" "$game/code6-hold-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[DevPaired\] offered hold with' '^\[DevPaired\] #[0-9]+ after the hold'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
held=$(grep -aoE -m1 '^\[DevPaired\] offered hold with #[0-9]+' "$game/stderr" | sed -E 's/.*#//' || true)
if [ -z "$held" ]; then
  echo "no soldier offered its hold" >&2
  grep -aE '^\[(Player|DevPaired)\]' "$game/stderr" | tail -20 >&2
  exit 1
fi
expect_in_order "$game/stderr" "^\\[(Player|DevPaired)\\]|^\\[em0000\\] #$held " \
  "^\\[DevPaired\\] offered hold with #$held: player action 163$" \
  "^\\[em0000\\] #$held action 52$" \
  "^\\[em0000\\] #$held action 65$" \
  "^\\[DevPaired\\] #$held after the hold: action 99$"
# The player's hold ran from the offer to the soldier's death.
expect_in_order "$game/stderr" '^\[Player\]' '^\[Player\] action 163 p0$'
echo "code 6 set: the offered hold held soldier #$held stunned and its finish threw it to its death"
