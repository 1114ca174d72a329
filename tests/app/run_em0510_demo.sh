#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0510 settings (room 0x191 with only set
# 33 armed: one em0510 14 units ahead of the player's start). The log
# shows, in order, the set armed, the em0510 made (it starts in its idle)
# and, after it, a move or an attack of its own (1-8, 12-21, 27), then a
# second one.
# Usage: run_em0510_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0510-settings.txt" "$game/stderr"
made='^\[em0510\] strands [0-9]+, prop [01], weapon [01]$'
next='^\[em0510\] #[0-9]+ action ([1-8]|1[2-9]|2[01]|27)$'
wait_for_after "$game/stderr" "$seconds" "$made" "$next"
wait_for_count "$game/stderr" "$seconds" "$next" 2
stop_zorvane "$pid"
shown='^\[(em0510|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 33 arms$' \
  '^\[EnemySet\] room 191: set 33 armed$' \
  "$made" "$next" "$next"
if grep -aE '^\[em0510\] .*(does not load|not registered)' "$game/stderr"; then
  echo "em0510's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 33 alone armed; the em0510 was made and moved or attacked twice"
