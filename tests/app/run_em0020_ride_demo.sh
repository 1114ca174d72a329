#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 ride settings (room 0x192 with only
# set 7 armed: one em0020 of placement 10 on its perch, without a revival;
# the pad walks the player before its head once the perch's speed-up runs,
# takes the offered ride and mashes). The log shows, in order, the set
# armed, the serpent made on its perch (placement 10, action 31), the wear
# hit, the ride taken from its prompt, the ride's end at 0 hit points, its
# defeat and the set cleared; the packs load.
# Usage: run_em0020_ride_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0020-ride-settings.txt" "$game/stderr"
perched='^\[em0020\] placement 10 hp 10000 action 31$'
worn='^\[DevHit\] frame [0-9]+: 20020 hit 5000, hit points 10000 -> 5000$'
ride='^\[em0020\] ride$'
over='^\[em0020\] ride over \(hp 0\)$'
defeated='^\[em0020\] defeated$'
cleared='^\[EnemySet\] room 192: set 7 cleared$'
wait_for_line "$game/stderr" "$seconds" "$cleared"
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet|DevHit)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 7 arms$' \
  '^\[EnemySet\] room 192: set 7 armed$' \
  "$perched" "$worn" "$ride" "$over" "$defeated" "$cleared"
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing)|^\[Player\] action 299: .*is missing' "$game/stderr"; then
  echo "the serpent's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "room 192: set 7 alone armed; the player took the perched serpent's ride, which killed it, and the set cleared"
