#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0200 finale settings (room 0x191 with
# only set 17 armed; as soon as it stands the boss is put into its finale,
# action 55). The log shows, in order, the boss made, the action set, its
# three mash props (et0061) made and the completion word raised at the
# finale's end.
# Usage: run_em0200_finale_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0200-finale-settings.txt" "$game/stderr"
made='^\[em0200\] hp 160000 weak points [57] parts [3-5] platform [01]$'
set_action='^\[DevObjAction\] frame [0-9]+: 20200 action 55$'
props=('^\[et0061\] action 5 set 0$' '^\[et0061\] action 5 set 1$' '^\[et0061\] action 5 set 2$')
done_word='^\[em0200\] completion$'
wait_for_after "$game/stderr" "$seconds" "$made" "$set_action"
wait_for_after "$game/stderr" "$seconds" "$set_action" "$done_word"
stop_zorvane "$pid"
shown='^\[(em0200|et0061|DevObjAction)\]'
expect_in_order "$game/stderr" "$shown" "$made" "$set_action" "${props[@]}" "$done_word"
fail_on_sanitizer_report "$game/stderr"
echo "the em0200 was put into its finale with its three mash props, played it to its end and raised the completion word"
