#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0100 settings (room 0x191 with only set
# 16 armed: one em0100 20 units from the player's start; the scripted pad
# walks the player toward it and round it, nearer each time). The log
# shows, in order, the set armed, the em0100 made with its 150000 hit
# points and both heads, its raised idle (action 21: standing on the
# ground from the start it drops, 24, and lands, 25; or a raised choice not
# built yet leads to the ground idle, 0); after the made line, a far choice
# (1, 3, 18 or 19) and then a near one (4-7, 12-14); its packs (the heads'
# and small parts') load. Then, as the settings ask, the final stance where
# it stands (action 39, then its attacks 41-48), a hit that leaves it one hit
# point and the final blow offered (action 51).
# Usage: run_em0100_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0100-settings.txt" "$game/stderr"
made='^\[em0100\] hp 150000 parts [0-9]+ heads 2$'
idle='^\[em0100\] #[0-9]+ action (0|25)$'
far='^\[em0100\] #[0-9]+ action (1|3|18|19)$'
near='^\[em0100\] #[0-9]+ action ([4-7]|1[234])$'
final='^\[em0100\] final phase without an anchor$'
offered='^\[em0100\] final blow offered$'
wait_for_after "$game/stderr" "$seconds" "$far" "$near"
wait_for_after "$game/stderr" "$seconds" "$final" "$offered"
stop_zorvane "$pid"
shown='^\[(em0100|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 16 arms$' \
  '^\[EnemySet\] room 191: set 16 armed$' \
  "$made" '^\[em0100\] #[0-9]+ action 21$' "$idle"
expect_in_order "$game/stderr" "$shown" "$made" "$far" "$near"
expect_in_order "$game/stderr" "$shown" "$near" "$final" '^\[em0100\] #[0-9]+ action 39$' \
  '^\[em0100\] #[0-9]+ action (4[1-8])$' '^\[em0100\] #[0-9]+ action 51$' "$offered"
if ! grep -aqE '^\[DevHit\] frame [0-9]+: 20100 hit 149999, hit points [0-9]+ -> 1$' "$game/stderr"; then
  echo "the hit did not leave the boss one hit point" >&2
  exit 1
fi
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-5]) armed$' "$game/stderr"; then
  echo "a set other than 16 armed" >&2
  exit 1
fi
if grep -aE '^\[(em010[0-7])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of em0100, its heads or its small parts does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 16 alone armed; the em0100 was made with 150000 hit points and both heads, came down to the ground, chose far and near attacks, took its final stance and offered the final blow at one hit point"
