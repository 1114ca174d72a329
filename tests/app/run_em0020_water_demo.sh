#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 water settings (room 0x192 with only
# set 8 armed: one em0020 of placement 2; the pad walks the player into the
# room's pool, whose bottom lies under the serpent's water line). The log
# shows, in order, the set armed, the serpent made, its dive, its surfacing
# under or ahead of the player (not at a fixed point), then, the surfacings
# there used up, one at a fixed point and its perch; the packs load.
# Usage: run_em0020_water_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0020-water-settings.txt" "$game/stderr"
made='^\[em0020\] placement 2 hp 5000 action 22$'
dive='^\[em0020\] dive$'
near='^\[em0020\] surfaces (under|ahead)$'
point='^\[em0020\] surfaces at a point$'
perch='^\[em0020\] perch 23$'
wait_for_after "$game/stderr" "$seconds" "$point" "$perch"
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 8 arms$' \
  '^\[EnemySet\] room 192: set 8 armed$' \
  "$made" "$dive" "$near" "$point" "$perch"
if [ -n "$(grep -aE "$shown" "$game/stderr" | grep -aE "$dive|$near|$point" | head -2 | grep -aE "$point")" ]; then
  echo "its first surfacing was at a fixed point, not by the player in the pool" >&2
  exit 1
fi
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing)' "$game/stderr"; then
  echo "the serpent's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "room 192: set 8 alone armed; with the player in the pool the serpent surfaced by it, then at a fixed point, and perched"
