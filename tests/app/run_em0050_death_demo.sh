#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0050 settings and one developer hit of
# 9000 on the em0050 at play frame 1200 (its strikes and the player's pad
# as in the em0050 demo). The log shows, in order, the em0050 made, its
# death (action 49), its set cleared and its drop, given once.
# Usage: run_em0050_death_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
grep -vE '^\[DEV_HIT\]' "$game/demo-em0050-settings.txt" >"$game/death-settings.txt"
printf '[DEV_HIT] 1200 9000 20050\n' >>"$game/death-settings.txt"
start_zorvane "$exe" "$game" "$game/death-settings.txt" "$game/stderr"
drop='^\[em0050\] #0 drops$'
wait_for_line "$game/stderr" "$seconds" "$drop"
stop_zorvane "$pid"
shown='^\[(em0050|EnemySet|DevHit)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[EnemySet\] room 191: set 8 armed$' \
  '^\[em0050\] id 20050 hp 10000$' \
  '^\[DevHit\] frame 1200: 20050 hit 9000' \
  '^\[em0050\] #0 action 49$' \
  '^\[em0050\] #0 dies$' \
  '^\[EnemySet\] room 191: set 8 cleared$' \
  "$drop"
drops=$(grep -acE "$drop" "$game/stderr" || true)
if [ "$drops" -ne 1 ]; then
  echo "the em0050 dropped $drops times" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the em0050 died, its set cleared and its drop given once"
