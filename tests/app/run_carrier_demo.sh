#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its carrier settings (room 0x191 with only set
# 19 armed: three em0000 of entry kind 35, and the carrier's pack preloaded
# with the room). The log shows, in order, the preload, the set armed, a
# soldier made with its 5000 hit points riding (action 125), a carrier
# gm004f made on type 2's course, and the course's end; three soldiers and
# three carriers, each carrier at its end; with the carriers' fire on, each
# soldier fires twice on its carrier's marked frames; neither the carrier's
# pack nor the soldier's pose on it is missing. Under the race detector the
# three riders step their carriers from the workers.
# Usage: run_carrier_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-carrier-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm004f\] done$' 3
stop_zorvane "$pid"
shown='^\[(em0000|gm004f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] room 191 preloads 1 objects$' \
  '^\[DevEnemySet\] only set 19 arms$' \
  '^\[EnemySet\] room 191: set 19 armed$' \
  '^\[em0000\] type 1 class 0 hp 5000 entry 35$' \
  '^\[em0000\] #[0-9]+ action 125$' \
  '^\[gm004f\] type 2$' \
  '^\[em0000\] #[0-9]+ fires from its carrier$' \
  '^\[em0000\] #[0-9]+ fires from its carrier$' \
  '^\[gm004f\] done$'
if grep -aE '^\[(em0000|gm004f)\] .*(missing|no model)' "$game/stderr"; then
  echo "the carrier or the soldier's pose on it is missing" >&2
  exit 1
fi
for want in '^\[gm004f\] type 2$' '^\[em0000\] type 1 class 0 hp 5000 entry 35$'; do
  if [ "$(grep -acE "$want" "$game/stderr")" != 3 ]; then
    echo "not three: $want" >&2
    exit 1
  fi
done
fires=$(grep -aoE '^\[em0000\] #[0-9]+ fires from its carrier$' "$game/stderr" | sort | uniq -c | awk '{print $1}' | tr '\n' ' ')
if [ "$fires" != "2 2 2 " ]; then
  echo "each of the three soldiers does not fire twice: counts $fires" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 19 alone armed; three soldiers rode in on their carriers along type 2's course to its end, each firing twice"
