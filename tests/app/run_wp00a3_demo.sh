#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings, hand weapon code 9
# ("NUNCHUK") and a scripted pad: a hand press, the hand button held 80
# frames, then five presses 16 frames apart. The log shows, in order, a
# string hit (action 195) with the weapon's motion 8, the charged
# shot (212) with its charge loop (motion 33) and its release (34), and the
# next string's first hit. (Whether the later presses chain into the string's
# fourth hit and the flurry depends on how late the loaded machine's frames
# run; the set's tests check those on the fixture player.)
# Usage: run_wp00a3_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
hand=80
pad="200 1 $hand 0 0, 300 80 $hand 0 0"
pad="$pad, 500 1 $hand 0 0, 516 1 $hand 0 0, 532 1 $hand 0 0, 548 1 $hand 0 0, 564 1 $hand 0 0"
# The soldiers start no attack: a strike landing in a press would break it.
start_hand_set "$exe" "$demodata" demo-battle-settings.txt wp00a3-settings.txt NUNCHUK "$pad" '[DEV_NO_STRIKES] 1'
# Until a string starts again after the charged shot's release.
wait_for_after "$game/stderr" "$seconds" '^\[wp0003\] SetMotion 34$' '^\[Player\] action 195 p0$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[(Player|wp0003)\]' \
  '^\[Player\] action 195 p0$' \
  '^\[wp0003\] SetMotion 8$' \
  '^\[Player\] action 212 p0$' \
  '^\[wp0003\] SetMotion 33$' \
  '^\[wp0003\] SetMotion 34$' \
  '^\[Player\] action 195 p0$'
echo "wp00a3 set: string and charged shot logged"
