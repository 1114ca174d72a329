#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its carrier settings (room 0x191 with only set
# 19 armed: one em0000 of entry kind 35, and the carrier's pack preloaded
# with the room). The log shows, in order, the preload, the set armed, the
# soldier made with its 5000 hit points riding (action 125), its carrier
# gm004f made on type 2's course, and the course's end; neither the
# carrier's pack nor the soldier's pose on it is missing.
# Usage: run_carrier_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-carrier-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[gm004f\] done$'
stop_zorvane "$pid"
shown='^\[(em0000|gm004f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] room 191 preloads 1 objects$' \
  '^\[DevEnemySet\] only set 19 arms$' \
  '^\[EnemySet\] room 191: set 19 armed$' \
  '^\[em0000\] type 1 class 0 hp 5000 entry 35$' \
  '^\[em0000\] #[0-9]+ action 125$' \
  '^\[gm004f\] type 2$' \
  '^\[gm004f\] done$'
if grep -aE '^\[(em0000|gm004f)\] .*(missing|no model)' "$game/stderr"; then
  echo "the carrier or the soldier's pose on it is missing" >&2
  exit 1
fi
if [ "$(grep -acE '^\[gm004f\] type' "$game/stderr")" != 1 ]; then
  echo "not one carrier" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 19 alone armed; the soldier rode in on its carrier along type 2's course to its end"
