#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings, hand weapon code 2
# ("BLADE") and a scripted pad: a press into the idle stance, four hand
# presses 16 frames apart, the hand button held 150 frames, then a press
# into the stance again and five presses. The log shows, in order,
# the four string hits (action 95, parameters 0-3) with the weapon's motion
# 8 at the fourth, the held attack (99) with its wind-up motion 4, and the
# rapid strikes (100) with motion 14 after the fifth press. The soldiers
# start no attack ("[DEV_NO_STRIKES] 1"): none strikes the player.
# Usage: run_gun_set_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
hand=80
# The first press meets the idle stance the armed stance turned into.
pad="200 1 $hand 0 0, 300 1 $hand 0 0, 316 1 $hand 0 0, 332 1 $hand 0 0, 348 1 $hand 0 0, 400 150 $hand 0 0"
# The release ends in the stance too: its first press meets 112 again.
pad="$pad, 600 1 $hand 0 0, 616 1 $hand 0 0, 632 1 $hand 0 0, 648 1 $hand 0 0, 664 1 $hand 0 0, 680 1 $hand 0 0"
# The soldiers start no attack: a strike landing in a press would break it.
start_hand_set "$exe" "$demodata" demo-battle-settings.txt gun-settings.txt BLADE "$pad" '[DEV_NO_STRIKES] 1'
wait_for_line "$game/stderr" "$seconds" '^\[wp0009\] SetMotion 14$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[(Player|wp0009)\]' \
  '^\[Player\] action 95 p0$' \
  '^\[Player\] action 95 p1$' \
  '^\[Player\] action 95 p2$' \
  '^\[Player\] action 95 p3$' \
  '^\[wp0009\] SetMotion 8$' \
  '^\[Player\] action 95 p0$' \
  '^\[Player\] action 99 p0$' \
  '^\[wp0009\] SetMotion 4$' \
  '^\[Player\] action 100 p0$' \
  '^\[wp0009\] SetMotion 14$'
if grep -aqE '^\[em0000\] #[0-9]+ action [0-9]+ struck the player' "$game/stderr"; then
  echo "a soldier struck the player with the strikes held" >&2
  grep -aE 'struck the player|^\[DevStrikes\]' "$game/stderr" >&2 || true
  exit 1
fi
echo "gun set: strings, held attack and rapid strikes logged"
