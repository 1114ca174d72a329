#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its duel settings (room 0x191 with only set 41
# armed: one em1003, variant 1 at level 1, 13.5 units ahead to the left;
# the scripted pad strikes three times, then fires). The log shows, in
# order, the set armed, the double made, its walk toward the player
# (action 1) and one of its ground strings (13-15); its packs load.
# Usage: run_duel_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-duel-settings.txt" "$game/stderr"
made='^\[em1000\] 0x21003 level 1 hp 10000 gauge 2$'
walk='^\[em1000\] #[0-9]+ action 1$'
string='^\[em1000\] #[0-9]+ action 1[3-5]$'
wait_for_after "$game/stderr" "$seconds" "$walk" "$string"
stop_zorvane "$pid"
shown='^\[(em1000|EnemySet|DevEnemySet|DevPad)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 41 arms$' \
  '^\[EnemySet\] room 191: set 41 armed$' \
  "$made" "$walk" "$string"
if grep -aE '^\[(em1000|em100e|em100f)\] .*(does not load|not registered|is missing)' "$game/stderr"; then
  echo "a pack of the double or its holders does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 41 alone armed; the double walked up and struck with a ground string"
