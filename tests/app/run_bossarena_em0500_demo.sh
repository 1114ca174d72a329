#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the developer boss arena's em0500 and em0510
# settings (room 0x191 with only their set armed, "[DEV_BOSS] 20500" or
# "20510" and the first action): em0500 swipes (6) at once and goes on to
# another action once it ends; em0510 makes its three ground bursts (22),
# or aims its beam (23), and goes on after it. Neither 22 nor 23 is chosen
# by em0510's own decision. (An action's first entry is logged once: the
# next line of the boss's actions is another action.)
# Usage: run_bossarena_em0500_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
shown='^\[(em0500|em0510|EnemySet)\]'
run_arena() {
  local name=$1 settings=$2 set=$3 made=$4 action=$5 out=$game/$6 others=$7
  start_zorvane "$exe" "$game" "$game/$settings" "$out"
  local first="^\\[$name\\] first action $action\$"
  local entered="^\\[$name\\] #[0-9]+ action $action\$"
  local next="^\\[$name\\] #[0-9]+ action $others\$"
  wait_for_after "$out" "$seconds" "$entered" "$next"
  stop_zorvane "$pid"
  expect_in_order "$out" "$shown" \
    "^\\[EnemySet\\] room 191: set $set armed\$" "$made" "$first" "$entered" "$next"
  if grep -aE "^\\[$name\\] .*(does not load|not registered)" "$out"; then
    echo "$name's pack does not load" >&2
    exit 1
  fi
  fail_on_sanitizer_report "$out"
}
# The last word: any action but the first.
made0500='^\[em0500\] strands [0-9]+$'
made0510='^\[em0510\] strands [0-9]+, prop [01], weapon [01]$'
run_arena em0500 demo-bossarena-em0500-settings.txt 21 "$made0500" 6 em0500 '([0-57-9]|[1-9][0-9])'
run_arena em0510 demo-bossarena-em0510-settings.txt 33 "$made0510" 22 em0510 '([0-9]|1[0-9]|2[013-9]|3[0-9])'
run_arena em0510 demo-bossarena-em0510-beam-settings.txt 33 "$made0510" 23 beam '([0-9]|1[0-9]|2[0-24-9]|3[0-9])'
echo "the boss arena's em0500 swiped first; its em0510 made its ground bursts first, then aimed its beam first"
