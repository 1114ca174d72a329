#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0022 settings (room 0x191 with only set
# 27 armed: one great serpent 60 units ahead of the player's start, facing
# it). The log shows, in order, the set armed, the em0022 made with its
# 90000 hit points, its main action (0) and a shot of its first volley; its
# pack loads.
# Usage: run_em0022_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0022-settings.txt" "$game/stderr"
made='^\[em0022\] #[0-9]+ made hp 90000$'
main='^\[em0022\] #[0-9]+ action 0$'
shot='^\[em0022\] #[0-9]+ shot 1$'
wait_for_after "$game/stderr" "$seconds" "$made" "$shot"
stop_zorvane "$pid"
shown='^\[(em0022|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 27 arms$' \
  '^\[EnemySet\] room 191: set 27 armed$' \
  "$made" "$main" "$shot"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[0-9]|2[0-6]) armed$' "$game/stderr"; then
  echo "a set other than 27 armed" >&2
  exit 1
fi
if grep -aE '^\[em0022\] .*(does not load|no motion layers)' "$game/stderr"; then
  echo "the em0022 pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 27 alone armed; the em0022 was made with 90000 hit points, entered its main action and fired its first volley"
