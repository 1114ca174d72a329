#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 finisher settings (room 0x192 with
# only set 8 armed: one em0020 of placement 2, worn to 1 hit point and
# knocked down a few units from the player). The log shows, in order, the
# set armed, the serpent made, its dive and surfacing, the wear to 1 hit
# point, the knock-down, the finisher taken from its prompt, the hold let
# go, the serpent finished and defeated and the set cleared; the packs load.
# Usage: run_em0020_finisher_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0020-finisher-settings.txt" "$game/stderr"
made='^\[em0020\] placement 2 hp 5000 action 22$'
worn='^\[DevHit\] frame [0-9]+: 20020 hit 4999, hit points 5000 -> 1$'
knocked='^\[DevObjAction\] frame [0-9]+: 20020 action 35$'
finisher='^\[em0020\] finisher$'
finished='^\[em0020\] finished$'
defeated='^\[em0020\] defeated$'
cleared='^\[EnemySet\] room 192: set 8 cleared$'
wait_for_after "$game/stderr" "$seconds" "$finisher" "$defeated"
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet|DevHit|DevObjAction)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 8 arms$' \
  '^\[EnemySet\] room 192: set 8 armed$' \
  "$made" '^\[em0020\] dive$' '^\[em0020\] surfaces at a point$' "$worn" "$knocked" "$finisher"
expect_in_order "$game/stderr" "$shown" "$finisher" '^\[em0020\] companion hold let go$' "$finished" "$defeated"
expect_in_order "$game/stderr" "$shown" "$finisher" "$cleared"
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing)|^\[Player\] action 300: .*is missing' "$game/stderr"; then
  echo "the serpent's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "room 192: set 8 alone armed; the beaten serpent offered its finisher, which the pad took, and it died"
