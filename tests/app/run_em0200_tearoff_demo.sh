#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0200 tear-off settings (room 0x191 with
# only set 17 armed; as soon as it stands the boss lays its A arm down,
# action 21, the wrist before the player). The log shows, in order, the
# boss made, the action set, the weak points hit down to the A wrist's, the
# player taking the tear-off prompt into its hold (313) and the boss into
# its struggle (51), its three struggle props (et0061, one per motion set)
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
set_action='^\[DevObjAction\] frame [0-9]+: 20200 action 21$'
wrist='^\[DevHit\] frame 6: 2020c hit [0-9]+, hit points [0-9]+ -> 0$'
hold='^\[pl0000\] hold 313 on em0200$'
struggle='^\[em0200\] #[0-9]+ action 51$'
props=('^\[et0061\] action 1 set 0$' '^\[et0061\] action 1 set 1$' '^\[et0061\] action 1 set 2$')
score='^\[em0200\] tear-off A score [0-9]+\.[0-9] damage [0-9]+$'
torn='^\[em0200\] #[0-9]+ arm A torn off$'
wait_for_after "$game/stderr" "$seconds" "$made" "$set_action"
wait_for_after "$game/stderr" "$seconds" "$set_action" "$hold"
wait_for_after "$game/stderr" "$seconds" "$hold" "$score"
wait_for_after "$game/stderr" "$seconds" "$score" "$torn"
stop_zorvane "$pid"
shown='^\[(em0200\] (hp|tear-off|#[0-9]+ (arm|action 51))|et0061|DevObjAction|DevHit|pl0000\] hold)'
expect_in_order "$game/stderr" "$shown" "$made" "$set_action" "$wrist" "$hold" "$struggle" "${props[@]}" "$score" "$torn"
fail_on_sanitizer_report "$game/stderr"
echo "the em0200 laid its A arm down, the player took its tear-off prompt into the hold, and the boss struggled with its three props, dealt its score's damage and lost its A arm"
