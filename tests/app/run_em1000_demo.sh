#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em1000 settings (room 0x191 with only set
# 22 armed: one em1003, variant 1 at level 1, 12 units from the player's
# start). The log shows, in order, the set armed, the double made with its
# level's hit points and gauge, its walk toward the player (action 1, from
# its first stand) and then one of its ground or air strings (13-22) once it
# stands close in front of the player; its packs load.
# Usage: run_em1000_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em1000-settings.txt" "$game/stderr"
made='^\[em1000\] 0x21003 level 1 hp 10000 gauge 2$'
walk='^\[em1000\] #[0-9]+ action 1$'
next='^\[em1000\] #[0-9]+ action (1[3-9]|2[0-2])$'
wait_for_after "$game/stderr" "$seconds" "$walk" "$next"
stop_zorvane "$pid"
shown='^\[(em1000|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 22 arms$' \
  '^\[EnemySet\] room 191: set 22 armed$' \
  "$made" "$walk" "$next"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-9]|2[01]) armed$' "$game/stderr"; then
  echo "a set other than 22 armed" >&2
  exit 1
fi
if grep -aE '^\[(em1000|em100e|em100f)\] .*(does not load|not registered|is missing)' "$game/stderr"; then
  echo "a pack of the double or its holders does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 22 alone armed; the em1003 was made at level 1 with 10000 hit points and two gauge bars, walked up, then struck with a string"
