#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm00a0 settings (room 0x270 with the
# operated lever just ahead of the player's start; a pad that presses the
# prompt's button). The log shows the player taking the operate prompt and
# the lever's use in order: the grab, the operate loop, the release and its
# end. Its pack loads.
# Usage: run_gm00a0_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm00a0-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm00a0\] released$' 1
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[gm00a0\]' \
  '^\[gm00a0\] grab$' \
  '^\[gm00a0\] operate$' \
  '^\[gm00a0\] release$' \
  '^\[gm00a0\] released$'
if grep -aE 'not loaded \(0x500a0\)|gm00a0.*is not loaded' "$game/stderr"; then
  echo "the lever's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the player took the operate prompt and worked the lever through its grab, loop and release"
