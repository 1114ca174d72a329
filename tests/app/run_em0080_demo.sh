#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0080 settings (room 0x191 with only set
# 11 armed: one em0080 ahead of the player's start). The log shows, in
# order, the set armed, the em0080 made with its 5000 hit points in weapon
# set 0, then its approach (1) or its step back (the dodge, 8) as its stand
# measures the player, one of its strings (19-21) once it is close, and a
# blow of it landing on the player; its pack loads.
# Usage: run_em0080_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0080-settings.txt" "$game/stderr"
made='^\[em0080\] hp 5000 set 0$'
moved='^\[em0080\] #[0-9]+ action (1|8)$'
string='^\[em0080\] #[0-9]+ action (19|20|21)$'
landed='^\[em0080\] #[0-9]+ action [0-9]+ hit$'
wait_for_after "$game/stderr" "$seconds" "$string" "$landed"
stop_zorvane "$pid"
shown='^\[(em0080|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 11 arms$' \
  '^\[EnemySet\] room 191: set 11 armed$' \
  "$made" "$moved" "$string" "$landed"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|10) armed$' "$game/stderr"; then
  echo "a set other than 11 armed" >&2
  exit 1
fi
if grep -aE '^\[em0080\] .*(does not load|not registered)' "$game/stderr"; then
  echo "the em0080's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 11 alone armed; the em0080 was made with 5000 hit points in weapon set 0, moved, started a string and landed a blow"
