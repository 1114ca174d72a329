#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 water settings (room 0x192 with only
# sets 8 and 9 armed: one em0020 of placement 2, and one of placement 7
# rising out of the pool; the pad walks the player onto the room's pool,
# whose water plane lies over a bottom under the serpent's water line). The
# log shows the placement-7 serpent made, rising at its point and splashing
# at the water plane (-0.5), and, in order, the diver made, its dive, its
# surfacing under or ahead of the player (not at a fixed point), then, the
# surfacings there used up, one at a fixed point and its perch; the packs
# load.
# Usage: run_em0020_water_demo.sh ZORVANE DEMODATA STALL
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
splash='^\[em0020\] splash at the surface -0\.50$'
# The diver's dive, its point and its perch in that order (the riser's own
# point and perch come before its dive).
dived()
{
  A="$dive" B="$point" C="$perch" awk 'f == 0 && $0 ~ ENVIRON["A"] { f = 1 } f == 1 && $0 ~ ENVIRON["B"] { f = 2 }
    f == 2 && $0 ~ ENVIRON["C"] { f = 3; exit } END { exit f != 3 }' "$game/stderr"
}
wait_progress "$seconds" "$game/stderr" dived || true
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only sets 8 9 arm$' \
  '^\[EnemySet\] room 192: set 8 armed$' \
  "$made" "$dive" "$near" "$point" "$perch"
expect_in_order "$game/stderr" "$shown" '^\[EnemySet\] room 192: set 9 armed$' \
  '^\[em0020\] placement 7 hp 3000 action 29$' "$point" "$splash"
if [ "$(grep -acE "$splash" "$game/stderr")" != 1 ]; then
  echo "not one splash at the water plane" >&2
  exit 1
fi
# The diver's surfacings: from its first dive on, less the riser's own.
if [ -n "$(grep -aE "$shown" "$game/stderr" | DIVE="$dive" awk '$0 ~ ENVIRON["DIVE"] { f = 1 } f' |
  grep -aE "$dive|$near|$point" | head -2 | grep -aE "$point")" ]; then
  echo "its first surfacing was at a fixed point, not by the player in the pool" >&2
  exit 1
fi
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing)' "$game/stderr"; then
  echo "the serpent's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "room 192: sets 8 and 9 armed; the riser splashed at the pool's water plane; with the player on the pool the diver surfaced by it, then at a fixed point, and perched"
