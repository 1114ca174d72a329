#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its arena settings (no enemy strikes the
# player there), hand weapon code 3 ("WHIP") and a scripted pad: three hand
# presses 18 frames apart, then the hand button held 60 frames from a
# press. The log shows, in order, the three string hits (action 116,
# parameters 0-2) and the held strike (116 p0 again).
# Usage: run_reach_set_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
hand=80
pad="200 1 $hand 0 0, 218 1 $hand 0 0, 236 1 $hand 0 0, 400 60 $hand 0 0"
start_hand_set "$exe" "$demodata" demo-arena-settings.txt reach-settings.txt WHIP "$pad"
wait_for_count "$game/stderr" "$seconds" '^\[Player\] action 116 p0$' 2
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]' \
  '^\[Player\] action 116 p0$' \
  '^\[Player\] action 116 p1$' \
  '^\[Player\] action 116 p2$' \
  '^\[Player\] action 116 p0$'
echo "reach set: strings and the held strike logged"
