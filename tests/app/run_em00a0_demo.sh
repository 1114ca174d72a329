#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em00a0 settings (room 0x191 with only set
# 14 armed: one em00a0 24 units ahead of the player's start). The log
# shows, in order, the set armed, the walker's first action (the guard,
# 0), then one of its later actions and a salvo with its count; its packs
# load.
# Usage: run_em00a0_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em00a0-settings.txt" "$game/stderr"
guard='^\[em00a0\] #[0-9]+ action 0$'
salvo='^\[em00a0\] #[0-9]+ salvo (3|6|12)$'
wait_for_after "$game/stderr" "$seconds" "$guard" "$salvo"
stop_zorvane "$pid"
shown='^\[(em00a0|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 14 arms$' \
  '^\[EnemySet\] room 191: set 14 armed$' \
  "$guard" "$salvo"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-3]) armed$' "$game/stderr"; then
  echo "a set other than 14 armed" >&2
  exit 1
fi
if grep -aE '^\[(em00a[0-3])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em00a0 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 14 alone armed; the em00a0 stood guard and fired a salvo"
