#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0090 settings (room 0x191 with only set
# 12 armed: one em0090 14 units from the player's start). The log shows, in
# order, the set armed, the em0090 made with its 10000 hit points and its
# five companions, its entry (action 1) and an attack through a companion
# (one of actions 3-10; its idle chooses it in the frame it starts, so the
# idle itself is not logged); its packs load.
# Usage: run_em0090_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0090-settings.txt" "$game/stderr"
made='^\[em0090\] hp 10000 companions 5$'
attack='^\[em0090\] #[0-9]+ action ([3-9]|10)$'
wait_for_after "$game/stderr" "$seconds" "$made" "$attack"
stop_zorvane "$pid"
shown='^\[(em0090|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 12 arms$' \
  '^\[EnemySet\] room 191: set 12 armed$' \
  "$made" '^\[em0090\] #[0-9]+ action 1$' "$attack"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|1[01]) armed$' "$game/stderr"; then
  echo "a set other than 12 armed" >&2
  exit 1
fi
if grep -aE '^\[(em009[0-5])\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of the em0090 family does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 12 alone armed; the em0090 was made with 10000 hit points and five companions and struck through a companion"
