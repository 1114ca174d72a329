#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm0090 settings (room 0x250 with a chest
# just ahead of the player's start, placed with a drop, and one to the
# side; a pad that taps the hand button; the scenery gm0340 beside them,
# placed with variant 27). The log shows strikes on the chest, then its
# opening with the drop, once; the one to the side stays shut, and the
# chests' pack loads. The scenery shows its set and plays motion 7, once.
# Usage: run_chest_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm0090-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm0090\] opened drop 0x[0-9a-f]+$' 1
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[gm0090\]' \
  '^\[gm0090\] struck cue [0-9] hp [0-9]+$' \
  '^\[gm0090\] struck cue 0 hp -?[0-9]+$' \
  '^\[gm0090\] opened drop 0x[0-9a-f]+$'
if [ "$(grep -acE '^\[gm0090\] opened' "$game/stderr")" != 1 ]; then
  echo "not one chest opened" >&2
  grep -aE '^\[gm0090\]' "$game/stderr" >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" '^\[gm0340\]' '^\[gm0340\] shown$' '^\[gm0340\] trigger motion 7$'
if [ "$(grep -acE '^\[gm0340\] trigger ' "$game/stderr")" != 1 ]; then
  echo "the scenery did not trigger once" >&2
  exit 1
fi
if grep -aE 'not loaded \(0x50090\)|not loaded \(0x50340\)|gm0090.*does not load' "$game/stderr"; then
  echo "the chests' pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the strikes shook the chest ahead until it broke open and gave its drop once; the scenery played motion 7"
