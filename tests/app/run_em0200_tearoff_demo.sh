#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0200 tear-off settings (room 0x191 with
# only set 17 armed; as soon as it stands the boss is put into its first
# tear-off struggle, action 51). The log shows, in order, the boss made,
# the action set, its three struggle props (et0061, one per motion set)
# made, the struggle's score and damage after its 180 frames and the A arm
# torn off.
# Usage: run_em0200_tearoff_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0200-tearoff-settings.txt" "$game/stderr"
made='^\[em0200\] hp 160000 weak points [57] parts [3-5] platform [01]$'
set_action='^\[DevObjAction\] frame [0-9]+: 20200 action 51$'
props=('^\[et0061\] action 1 set 0$' '^\[et0061\] action 1 set 1$' '^\[et0061\] action 1 set 2$')
score='^\[em0200\] tear-off A score [0-9]+\.[0-9] damage [0-9]+$'
torn='^\[em0200\] #[0-9]+ arm A torn off$'
wait_for_after "$game/stderr" "$seconds" "$made" "$set_action"
wait_for_after "$game/stderr" "$seconds" "$set_action" "$score"
wait_for_after "$game/stderr" "$seconds" "$score" "$torn"
stop_zorvane "$pid"
shown='^\[(em0200|et0061|DevObjAction)\]'
expect_in_order "$game/stderr" "$shown" "$made" "$set_action" "${props[@]}" "$score" "$torn"
fail_on_sanitizer_report "$game/stderr"
echo "the em0200 was put into its tear-off struggle with its three props, dealt its score's damage after the struggle and lost its A arm"
