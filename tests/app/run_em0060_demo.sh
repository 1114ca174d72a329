#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0060 settings (room 0x191 with only set 9
# armed: one em0060 at the room's far end). The log shows, in order, the
# set armed, the em0060 made with its 2000 hit points, its appearance
# there, and, the player more than 30 units away, its relocation: the
# vanish (action 2), the hidden glide (action 1) and the appearance near
# the player (action 0), then one of its strikes hitting the player
# (actions 20-25); its pack loads.
# Usage: run_em0060_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0060-settings.txt" "$game/stderr"
vanish='^\[em0060\] action 2$'
glide='^\[em0060\] action 1 to '
appear='^\[em0060\] action 0 at '
hit='^\[em0060\] action 2[0-5] hit$'
wait_for_after "$game/stderr" "$seconds" "$vanish" "$hit"
stop_zorvane "$pid"
shown='^\[(em0060|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 9 arms$' \
  '^\[EnemySet\] room 191: set 9 armed$' \
  '^\[em0060\] hp 2000 variant 0$' \
  "$appear" "$vanish" "$glide" "$appear" "$hit"
if grep -aE '^\[EnemySet\] room 191: set [1-8] armed$' "$game/stderr"; then
  echo "a set other than 9 armed" >&2
  exit 1
fi
if grep -aE '^\[em0060\] .*(does not load|not registered)' "$game/stderr"; then
  echo "the em0060's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 9 alone armed; the em0060 was made with 2000 hit points, vanished from the far end, glided hidden, appeared again and struck the player"
