#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 dive settings (room 0x192 with only
# set 8 armed: one em0020 of placement 2). The log shows, in order, the set
# armed, the serpent made in its intro (placement 2, action 22), its dive,
# its surfacing at a fixed point, the scripted knock-down, the landing in
# the downed state and then its perch and a second dive; the packs load.
# Usage: run_em0020_dive_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0020-dive-settings.txt" "$game/stderr"
made='^\[em0020\] placement 2 hp 5000 action 22$'
dive='^\[em0020\] dive$'
surfaces='^\[em0020\] surfaces at a point$'
knocked='^\[DevObjAction\] frame [0-9]+: 20020 action 35$'
downed='^\[em0020\] downed \(hp 5000\)$'
perch='^\[em0020\] perch 23$'
wait_for_after "$game/stderr" "$seconds" "$downed" "$perch"
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet|DevObjAction)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 8 arms$' \
  '^\[EnemySet\] room 192: set 8 armed$' \
  "$made" "$dive" "$surfaces" "$knocked" "$downed" "$perch"
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing|met no ground)' "$game/stderr"; then
  echo "the serpent's packs do not load, or its fall met no ground" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "room 192: set 8 alone armed; the serpent dived, surfaced, was knocked down, lay downed and perched"
