#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em00d0 settings (room 0x191 with only set
# 23 armed: one em00d0 40 units from the player's start). The log shows, in
# order, the set armed, the em00d0 made with its three segments, three arms
# and two side pieces, its rise into place (action 1) and, after it, an
# attack of its arm or a side piece (3-17); its packs load. Then with the
# em00e0 settings (set 24 alone): the em00e0 made with its children, its
# opening (0) and its idle (1), which waits for a battle the room never
# opens.
# Usage: run_em00d0_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em00d0-settings.txt" "$game/stderr"
made='^\[em00d0\] parts segments 3 arms 3 sides 2$'
rise='^\[em00d0\] #[0-9]+ action 1$'
attack='^\[em00d0\] #[0-9]+ action ([3-9]|1[0-7])$'
wait_for_after "$game/stderr" "$seconds" "$rise" "$attack"
stop_zorvane "$pid"
shown='^\[(em00d0|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 23 arms$' \
  '^\[EnemySet\] room 191: set 23 armed$' \
  "$made" "$rise" "$attack"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-9]|2[0-2]) armed$' "$game/stderr"; then
  echo "a set other than 23 armed" >&2
  exit 1
fi
if grep -aE '^\[(em00d[0-5])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em00d0 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"

start_zorvane "$exe" "$game" "$game/demo-em00e0-settings.txt" "$game/e0"
opening='^\[em00e0\] #[0-9]+ action 0$'
idle='^\[em00e0\] #[0-9]+ action 1$'
wait_for_after "$game/e0" "$seconds" "$opening" "$idle"
stop_zorvane "$pid"
expect_in_order "$game/e0" '^\[(em00e0|EnemySet|DevEnemySet)\]' \
  '^\[DevEnemySet\] only set 24 arms$' '^\[EnemySet\] room 191: set 24 armed$' \
  '^\[em00e0\] children weapons [0-4] face 1$' "$opening" "$idle"
if grep -aE '^\[(em00e0|em0403)\] .*(does not load|not registered)' "$game/e0"; then
  echo "a pack of em00e0 or its face piece does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/e0"
echo "set 23 alone armed; the em00d0 was made with its parts, rose into place and attacked with a part;" \
  "set 24 alone armed; the em00e0 was made with its face piece, opened and idled"
