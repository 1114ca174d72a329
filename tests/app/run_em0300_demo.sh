#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0300 settings (room 0x191 with only set
# 18 armed: one em0300 lying on its side, 40 units from the player's
# start). The log shows, in order, the set armed, the em0300 made with its
# parts, its lying idle (action 31) and, after it, an attack of a face or
# a striking part (2-24); its packs load. Then with the boss's stage
# settings: its front face goes down (action 32), and its face is
# destroyed (35, the layout saved) and, no face left in the lying
# variant, it dies (41) and retires.
# Usage: run_em0300_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0300-settings.txt" "$game/stderr"
made='^\[em0300\] parts 11 faces 3 sides 3$'
lying='^\[em0300\] #[0-9]+ action 31$'
attack='^\[em0300\] #[0-9]+ action ([2-9]|1[0-9]|2[0-4])$'
wait_for_after "$game/stderr" "$seconds" "$lying" "$attack"
stop_zorvane "$pid"
shown='^\[(em0300|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 18 arms$' \
  '^\[EnemySet\] room 191: set 18 armed$' \
  "$made" "$lying" "$attack"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-7]) armed$' "$game/stderr"; then
  echo "a set other than 18 armed" >&2
  exit 1
fi
if grep -aE '^\[(em030[0-3])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em0300 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"

start_zorvane "$exe" "$game" "$game/demo-em0300-down-settings.txt" "$game/down"
down='^\[em0300\] #[0-9]+ action 32$'
wait_for_after "$game/down" "$seconds" '^\[em0300\] dev stage 1$' "$down"
stop_zorvane "$pid"
expect_in_order "$game/down" "$shown" "$made" "$lying" '^\[em0300\] dev stage 1$' "$down"
fail_on_sanitizer_report "$game/down"

start_zorvane "$exe" "$game" "$game/demo-em0300-destroyed-settings.txt" "$game/destroyed"
wait_for_line "$game/destroyed" "$seconds" '^\[em0300\] retired$'
stop_zorvane "$pid"
expect_in_order "$game/destroyed" "$shown" "$made" "$lying" '^\[em0300\] dev stage 2$' \
  '^\[em0300\] #[0-9]+ action 35$' '^\[em0300\] face 0 destroyed: layout 1$' \
  '^\[em0300\] #[0-9]+ action 41$' '^\[em0300\] retired$'
fail_on_sanitizer_report "$game/destroyed"
echo "set 18 alone armed; the em0300 was made with its parts, lay in its idle and attacked with a part;" \
  "its face went down; its face was destroyed and, none left, it died and retired"
