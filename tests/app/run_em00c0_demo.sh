#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em00c0 settings (room 0x191 with only set
# 15 armed: one em00c0 30 units ahead of the player's start). The log shows,
# in order, the set armed, the em00c0 made with its 20000 hit points and its
# parts, its idle (action 0), then one of the rail attacks it chooses
# (actions 1-6); its packs load.
# Usage: run_em00c0_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em00c0-settings.txt" "$game/stderr"
made='^\[em00c0\] variant 0 hp 20000 scale 0\.6$'
parts='^\[em00c0\] parts [4-6]$'
idle='^\[em00c0\] #[0-9]+ action 0$'
chosen='^\[em00c0\] #[0-9]+ action [1-6]$'
wait_for_after "$game/stderr" "$seconds" "$idle" "$chosen"
stop_zorvane "$pid"
shown='^\[(em00c0|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 15 arms$' \
  '^\[EnemySet\] room 191: set 15 armed$' \
  "$made" "$parts" "$idle" "$chosen"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-4]) armed$' "$game/stderr"; then
  echo "a set other than 15 armed" >&2
  exit 1
fi
if grep -aE '^\[em00c[0-5]\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em00c0 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 15 alone armed; the em00c0 was made with its parts, stood idle on its rail and chose an attack"
