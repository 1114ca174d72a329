#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0200 settings (room 0x191 with only set
# 17 armed: one em0200 40 units from the player's start). The log shows, in
# order, the set armed, the em0200 made with its 160000 hit points, the
# weak points of the difficulty, its parts (both arms, the core) and its
# idle (action 0), then the attacks it chooses, each logged with its
# action, and the platforms it lays; its packs and its parts' load.
# Usage: run_em0200_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0200-settings.txt" "$game/stderr"
made='^\[em0200\] hp 160000 weak points [57] parts [3-5] platform [01]$'
idle='^\[em0200\] #[0-9]+ action 0$'
chose='^\[em0200\] #[0-9]+ chose action ([2-9]|1[0-9]|20)$'
attack='^\[em0200\] #[0-9]+ action ([2-9]|1[0-9]|20)$'
laid='^\[em0200\] #[0-9]+ platform 5024[123] laid$'
wait_for_after "$game/stderr" "$seconds" "$made" "$idle"
wait_for_after "$game/stderr" "$seconds" "$idle" "$chose"
wait_for_after "$game/stderr" "$seconds" "$chose" "$laid"
stop_zorvane "$pid"
shown='^\[(em0200|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 17 arms$' \
  '^\[EnemySet\] room 191: set 17 armed$' \
  "$made" "$idle" "$chose" "$attack" "$laid"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-6]) armed$' "$game/stderr"; then
  echo "a set other than 17 armed" >&2
  exit 1
fi
if grep -aE '^\[(em020[0-4c])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em0200 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 17 alone armed; the em0200 was made with 160000 hit points, its weak points and parts, went on to its idle, chose its attacks and laid its platforms"
