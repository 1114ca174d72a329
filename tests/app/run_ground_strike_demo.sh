#!/usr/bin/env bash
# Writes the demo game folder and the ground-strike folder over it
# (demodata --ground-strike: the family pack with a soldier's action-24
# motion and the battle settings that put the first soldier in action 24 at
# frame 200) and runs zorvane there on the reference backend. The log
# shows, in order, the action set, the et001b made under the player and its
# strike there 60 frames later.
# Usage: run_ground_strike_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
fixture_game "$demodata" --ground-strike
start_zorvane "$exe" "$game" "$game/demo-ground-strike-settings.txt" "$game/stderr"
made='^\[et001b\] ground strike at \(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\)$'
strike='^\[et001b\] strike at \(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\)$'
wait_for_after "$game/stderr" "$seconds" "$made" "$strike"
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(DevObjAction|et001b)\]' \
  '^\[DevObjAction\] frame 200: 20000 action 24$' \
  "$made" \
  "$strike"
# The strike lands where the warning was made.
at=$(grep -aE "$made" "$game/stderr" | head -1 | sed 's/.* at //')
if ! grep -aE "$strike" "$game/stderr" | head -1 | grep -qF "$at"; then
  echo "the strike is not where its warning was made ($at)" >&2
  exit 1
fi
echo "the first soldier takes action 24 at frame 200 and drops et001b under the player, which strikes there after its warning"
