#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0030 settings (room 0x191 with only set 3
# armed: three em0030 of start types 1 on the floor, 5 at the wall's foot
# under the ceiling strip and 0 hidden, and a scripted pad of strikes). The
# log shows, in order, the set armed, the three made (the first appearing
# with its 1500 hit points, the hidden one in action 10), the wall's foot
# one climbing the wall (its up axis along the wall's normal, -z) and then
# the ceiling (-y) and leaping off it (its up axis -y) once the player is
# under it, an attack of one of them, a shot from hiding (its et0002 of
# type 5 started with its 600 frames of life) and a
# kill by the player's strikes (blows of a cutting type) splitting one in
# two halves, the other made in action 22, and the set cleared once all
# three are dead; no crawler's model or blade is missing.
# Usage: run_em0030_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0030-settings.txt" "$game/stderr"
attack='^\[em0030\] attack (6|7|8)$'
shot='^\[em0030\] shot'
wall='^\[em0030\] climb -?0\.00 -?0\.00 -1\.00$'
ceiling='^\[em0030\] climb -?0\.00 -1\.00 -?0\.00$'
wait_for_line "$game/stderr" "$seconds" "$ceiling"
wait_for_line "$game/stderr" "$seconds" "$attack"
wait_for_line "$game/stderr" "$seconds" "$shot"
split='^\[em0030\] split (28 29|30 31)$'
wait_for_line "$game/stderr" "$seconds" "$split"
cleared='^\[EnemySet\] room 191: set 3 cleared$'
wait_for_line "$game/stderr" "$seconds" "$cleared"
stop_zorvane "$pid"
shown='^\[(em0030|wp0200|et0002|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 3 arms$' \
  '^\[EnemySet\] room 191: set 3 armed$' \
  '^\[em0030\] start 1 action 1 hp 1500$'
for want in '^\[em0030\] start 1 action 1 hp 1500$' '^\[em0030\] start 5 action 4 hp 1500$' \
  '^\[em0030\] start 0 action 10 hp 1500$'; do
  if [ "$(grep -acE "$want" "$game/stderr")" != 1 ]; then
    echo "not made once: $want" >&2
    grep -aE "$shown" "$game/stderr" | tail -20 >&2 || true
    exit 1
  fi
done
expect_in_order "$game/stderr" "$shown" '^\[em0030\] start 5 action 4 hp 1500$' "$wall" "$ceiling"
leap='^\[em0030\] leap off -?0\.00 -1\.00 -?0\.00$'
expect_in_order "$game/stderr" "$shown" "$ceiling" "$leap" "$split" "$cleared"
expect_in_order "$game/stderr" "$shown" '^\[em0030\] start 0 action 10 hp 1500$' "$attack"
expect_in_order "$game/stderr" "$shown" '^\[em0030\] start 0 action 10 hp 1500$' "$shot"
expect_in_order "$game/stderr" "$shown" '^\[em0030\] start 0 action 10 hp 1500$' '^\[et0002\] type 5 life 600$' "$shot"
expect_in_order "$game/stderr" "$shown" '^\[em0030\] start 0 action 10 hp 1500$' "$split" \
  '^\[em0030\] start 0 action 22 hp 0$'
# Made, attack, shot, split, cleared: the clearing comes after three kills.
expect_in_order "$game/stderr" "$shown" '^\[em0030\] start 0 action 10 hp 1500$' "$attack" "$split" "$split" \
  "$split" "$cleared"
if grep -aE '^\[EnemySet\] room 191: set [12] armed$' "$game/stderr"; then
  echo "a set other than 3 armed" >&2
  exit 1
fi
if grep -aE '^\[(em0030|wp0200)\] .*(does not load|not registered)' "$game/stderr"; then
  echo "the crawler's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 3 alone armed; the three em0030 were made, one climbed the wall and the ceiling and leapt off it, one attacked, the hidden one shot, the kills split them and the set cleared"
