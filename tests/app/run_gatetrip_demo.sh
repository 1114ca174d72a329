#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gate trip settings (room 0x191 with only
# set 49 armed: the challenge gate et0081 of variant 1 beside the start; in
# the arena 0xB00 only set 149: the exit gate of variant 99 beside its
# start). The scripted pad presses the prompt's button, then the window's
# decide button, then in the arena the prompt's button again. The log shows,
# in order, the sets armed, the question opened, the trip into 0xB00, the
# arena started and its exit gate armed, the exit gate's return asked for
# without a question, the arena released and room 0x191 entered again with
# the player at the challenge gate's centre.
# Usage: run_gatetrip_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gatetrip-settings.txt" "$game/stderr"
back='^\[et0081\] return$'
wait_for_after "$game/stderr" "$seconds" "$back" '^\[StageFlow\] R191 started$'
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(DevEnemySet|EnemySet|HudSystem|et0081|StageFlow|Rb00)\]' \
  '^\[DevEnemySet\] only sets 49 149 arm$' \
  '^\[EnemySet\] room 191: set 49 armed$' \
  '^\[HudSystem\] message window 10000000 opened$' \
  '^\[et0081\] challenge 1 of room 0x191$' \
  '^\[StageFlow\] R191 released$' \
  '^\[StageFlow\] Rb00 loaded$' \
  '^\[Rb00\] arena: entry point 1, challenge mode$' \
  '^\[EnemySet\] room b00: set 149 armed$' \
  "$back" \
  '^\[StageFlow\] Rb00 released$' \
  '^\[StageFlow\] R191 loaded$' \
  '^\[StageFlow\] R191 started$'
# Back at the gate: the B00 request's stored point.
if ! awk '/^\[et0081\] return$/ { f = 1 } f && /^\[Player\] pl0000 spawned at \(-1, 0, 0\)$/ { m = 1 } END { exit !m }' \
  "$game/stderr"; then
  echo "the player did not come back at the challenge gate" >&2
  exit 1
fi
# The exit gate asks nothing: only the challenge gate's question opened
# before the return.
if [ "$(awk '/^\[et0081\] return$/ { exit } /^\[HudSystem\] message window [0-9a-f]+ opened$/ { n++ } END { print n + 0 }' "$game/stderr")" != 1 ]; then
  echo "a question opened in the arena before the exit gate's return" >&2
  exit 1
fi
if grep -aE '^\[et0081\] no free task|not loaded \(0x60081\)|et0081: .*(absent|no load area)' "$game/stderr"; then
  echo "the gate's pack or its trip is missing" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the challenge gate led into the arena and its exit gate back to room 0x191"
