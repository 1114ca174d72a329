#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its escort settings (room 0x1f0 with the
# companion pl0045 4 units ahead of the player, the stick pulled back for
# 90 frames so the player walks away, then let go). The log shows, in
# order, her run after the player, her walk as she nears it and her stop
# beside it; her pack loads and nothing ends the game.
# Usage: run_escort_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-escort-settings.txt" "$game/stderr"
stand='^\[pl0045\] #0 action 0$'
wait_for_line "$game/stderr" "$seconds" "$stand"
stop_zorvane "$pid"
shown='^\[(pl0045|pl0046)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[pl0045\] #0 action 2$' \
  '^\[pl0045\] #0 action 1$' \
  "$stand"
if grep -aE '^\[pl0045\] .*(does not load|game over)' "$game/stderr"; then
  echo "the companion's pack does not load, or her game over started" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the companion ran after the player, slowed to a walk and stopped beside it"
