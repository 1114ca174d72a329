#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0020 settings (room 0x191 with only set 6
# armed: one em0020 of placement 0, 15 units ahead of the player, facing
# it). The log shows, in order, the set armed, the serpent made (placement
# 0, 5000 hit points, action 0) and its front strike (action 2) once it
# faces the player; its packs load.
# Usage: run_em0020_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0020-settings.txt" "$game/stderr"
made='^\[em0020\] placement 0 hp 5000 action 0$'
attack='^\[em0020\] attack 2$'
wait_for_line "$game/stderr" "$seconds" "$attack"
stop_zorvane "$pid"
shown='^\[(em0020|em002f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 6 arms$' \
  '^\[EnemySet\] room 191: set 6 armed$' \
  "$made" \
  "$attack"
if [ "$(grep -acE "$made" "$game/stderr")" != 1 ]; then
  echo "not made once: $made" >&2
  exit 1
fi
if grep -aE '^\[(em0020|em002f)\] .*(does not load|not made|is missing)' "$game/stderr"; then
  echo "the serpent's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 6 alone armed; the em0020 was made and struck at the player"
