#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0400 settings (room 0x191 with only set
# 20 armed: one em0400 60 units from the player's start, facing it). The
# log shows, in order, the set armed, the em0400 made with its four pods,
# its wait (action 0) and, after it, a decision: a walk, a turn or a ground
# attack (1-28); then, once it has gone long enough without diving, the dive
# (29), the lunge from under the floor (33), the chase (31) and the emerge
# (30); its packs load.
# Usage: run_em0400_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0400-settings.txt" "$game/stderr"
made='^\[em0400\] weapons [0-4] pods 4 heads 2$'
wait='^\[em0400\] #[0-9]+ action 0$'
chosen='^\[em0400\] #[0-9]+ action ([1-9]|1[0-9]|2[0-8])$'
dive='^\[em0400\] #[0-9]+ action 29$'
lunge='^\[em0400\] #[0-9]+ action 33$'
chase='^\[em0400\] #[0-9]+ action 31$'
emerge='^\[em0400\] #[0-9]+ action 30$'
wait_for_after "$game/stderr" "$seconds" "$dive" "$emerge"
stop_zorvane "$pid"
shown='^\[(em0400|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 20 arms$' \
  '^\[EnemySet\] room 191: set 20 armed$' \
  "$made" "$wait" "$chosen" "$dive" "$lunge" "$chase" "$emerge"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-9]) armed$' "$game/stderr"; then
  echo "a set other than 20 armed" >&2
  exit 1
fi
if grep -aE '^\[(em040[04])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em0400 or its pods does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 20 alone armed; the em0400 was made with its pods, waited, chose a walk, turn or attack, dived, lunged, chased and emerged"
