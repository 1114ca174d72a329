#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 settings (its own room 0x192 with
# only set 6 armed: one em0020 of placement 0, 15 units ahead of the
# player, facing it, and one of placement 10 on its perch; the pad walks
# the player into the perched one's view beyond 20 units). The log shows,
# in order, the set armed, the serpent made (placement 0, 5000 hit points,
# action 0) and its front strike (action 2) once it faces the player, and
# the perched one made, roaring and spitting its shot; the packs load.
# Usage: run_em0020_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0020-settings.txt" "$game/stderr"
made='^\[em0020\] placement 0 hp 5000 action 0$'
perched='^\[em0020\] placement 10 hp 10000 action 31$'
attack='^\[em0020\] attack 2$'
roar='^\[em0020\] roar$'
shot='^\[em0020\] shot$'
wait_for_after "$game/stderr" "$seconds" "$roar" "$shot"
wait_for_line "$game/stderr" "$seconds" "$attack"
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 6 arms$' \
  '^\[EnemySet\] room 192: set 6 armed$' \
  "$made" \
  "$attack"
expect_in_order "$game/stderr" "$shown" "$perched" "$roar" "$shot"
if [ "$(grep -acE "$made" "$game/stderr")" != 1 ]; then
  echo "not made once: $made" >&2
  exit 1
fi
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing)' "$game/stderr"; then
  echo "the serpent's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "room 192: set 6 alone armed; the em0020 was made and struck at the player, the perched one roared and shot"
