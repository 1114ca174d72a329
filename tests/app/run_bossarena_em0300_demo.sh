#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the developer boss arena's em0300 settings
# (room 0x191 with only set 52 armed: one em0300 standing, 40 units from
# the player's start, "[DEV_BOSS] 20300" and its first action 2). The log
# shows, in order, the set armed, the first action taken, the boss made
# with its parts, its idle (0) turning its face to the player, then the
# face swing (2) once the start delay has passed; never the lying idle.
# Usage: run_bossarena_em0300_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
out=$game/bossarena-em0300
start_zorvane "$exe" "$game" "$game/demo-bossarena-em0300-settings.txt" "$out"
made='^\[em0300\] parts 11 faces 3 sides 3$'
idle='^\[em0300\] #[0-9]+ action 0$'
swing='^\[em0300\] #[0-9]+ action 2$'
wait_for_after "$out" "$seconds" "$idle" "$swing"
stop_zorvane "$pid"
expect_in_order "$out" '^\[(em0300|EnemySet)\]' \
  '^\[EnemySet\] room 191: set 52 armed$' '^\[em0300\] first action 2$' "$made" "$idle" "$swing"
if grep -aE '^\[em0300\] #[0-9]+ action 31$' "$out"; then
  echo "the arena's em0300 lies on its side" >&2
  exit 1
fi
if grep -aE '^\[(em030[0-3])\] .*(does not load|not registered)' "$out"; then
  echo "a pack of em0300 or its parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$out"
echo "set 52 alone armed; the arena's em0300 stood in its idle facing the player and swung its face first"
