#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em00b0 settings (room 0x191 with only set
# 13 armed: one em00b0 6 units up, 16 from the player's start). The log
# shows, in order, the set armed, the em00b0 made with its 10000 hit points
# and its parts, its descent (action 15), its landing (16), then an attack
# on foot or a take-off (one of actions 1-12) and a shot from one of its
# parts; its packs load.
# Usage: run_em00b0_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em00b0-settings.txt" "$game/stderr"
made='^\[em00b0\] hp 10000 parts [4-7]$'
landed='^\[em00b0\] #[0-9]+ action 16$'
next='^\[em00b0\] #[0-9]+ action ([1-9]|1[012])$'
shot='^\[em00b0\] #[0-9]+ shot from part [012]$'
wait_for_after "$game/stderr" "$seconds" "$landed" "$shot"
stop_zorvane "$pid"
shown='^\[(em00b0|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 13 arms$' \
  '^\[EnemySet\] room 191: set 13 armed$' \
  "$made" '^\[em00b0\] #[0-9]+ action 15$' "$landed" "$next" "$shot"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[012]) armed$' "$game/stderr"; then
  echo "a set other than 13 armed" >&2
  exit 1
fi
if grep -aE '^\[em00b[0-5]\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em00b0 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 13 alone armed; the em00b0 was made with its parts, descended, landed, went on to act on foot and fired from its parts"
