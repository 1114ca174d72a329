#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0500 settings (room 0x191 with only set
# 21 armed: one em0500 14 units ahead of the player's start). The log
# shows, in order, the set armed, the em0500 made with its strands, its
# idle (action 0) and, after it, an attack (the lunge, a swipe or a body
# attack: 5-8, 11-18); it also moves (the approach or the strafe, 1 or 4); its packs load.
# Usage: run_em0500_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0500-settings.txt" "$game/stderr"
made='^\[em0500\] strands 14$'
idle='^\[em0500\] #[0-9]+ action 0$'
move='^\[em0500\] #[0-9]+ action [14]$'
attack='^\[em0500\] #[0-9]+ action ([5-8]|1[1-8])$'
wait_for_after "$game/stderr" "$seconds" "$idle" "$attack"
wait_for_line "$game/stderr" "$seconds" "$move"
stop_zorvane "$pid"
shown='^\[(em0500|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 21 arms$' \
  '^\[EnemySet\] room 191: set 21 armed$' \
  "$made" "$idle" "$attack"
if ! grep -aqE "$move" "$game/stderr"; then
  echo "em0500 neither approached nor strafed" >&2
  exit 1
fi
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-9]|20) armed$' "$game/stderr"; then
  echo "a set other than 21 armed" >&2
  exit 1
fi
if grep -aE '^\[(em050[0-3])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em0500 or its strands does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 21 alone armed; the em0500 was made with its strands, hovered, moved and attacked"
