#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0600 settings (room 0x191 with only set
# 26 armed: one em0600 40 units ahead of the player's start, the player
# walked back toward -z). The log shows, in order, the set armed, the
# em0600 made with its seven limbs, its idle (action 0) and, once its turn
# of half a degree a frame faces the player, a decision: an arm cycle or a
# part assault (1-3); its packs load.
# Usage: run_em0600_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0600-settings.txt" "$game/stderr"
made='^\[em0600\] limbs 7 weapon [01]$'
idle='^\[em0600\] #[0-9]+ action 0$'
chosen='^\[em0600\] #[0-9]+ action [1-3]$'
wait_for_after "$game/stderr" "$seconds" "$idle" "$chosen"
stop_zorvane "$pid"
shown='^\[(em0600|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 26 arms$' \
  '^\[EnemySet\] room 191: set 26 armed$' \
  "$made" "$idle" "$chosen"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-9]|2[0-5]) armed$' "$game/stderr"; then
  echo "a set other than 26 armed" >&2
  exit 1
fi
if grep -aE '^\[(em0600|em0601|em060c)\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em0600, its limbs or faces does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 26 alone armed; the em0600 was made with its limbs, idled, turned and chose an arm cycle or assault"
