#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its claw settings (the battle room, hand and
# foot weapon code 6), the soldiers' strikes held, technique 11 owned and a
# scripted pad: the stick swept once round and a hand press (the hand form
# switch 134, into the second form), then five quick hand presses (the
# fifth is the rush 147) with more presses in the rush, then four hand
# presses and a foot press (the kick flurry 149). The second form's string
# takes its next press only inside the strike's cancel window: a press in
# its closing motion is a paused one. The log shows them in order.
# Usage: run_code6_rush_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20 pad="" f=200
for xy in "1 0" "0.7 0.7" "0 1" "-0.7 0.7" "-1 0" "-0.7 -0.7" "0 -1"; do
  pad="$pad$f 2 0 $xy, "
  f=$((f + 2))
done
pad="$pad$((f + 2)) 1 $hand 0 0"
# The string's presses 14 frames apart, the rush's every 10 frames.
for t in 320 334 348 362 376 400 410 420 430 650 664 678 692; do
  pad="$pad, $t 1 $hand 0 0"
done
pad="$pad, 706 1 $foot 0 0"
cp "$game/demo-claw-settings.txt" "$game/code6-rush-settings.txt"
printf '[DEV_TECHNIQUES] 11\n[DEV_PAD] %s\n[DEV_NO_STRIKES] 1\n' "$pad" >>"$game/code6-rush-settings.txt"
start_zorvane "$exe" "$game" "$game/code6-rush-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 147 p0$' '^\[Player\] action 149 p0$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\] action' \
  '^\[Player\] action 134 p0$' \
  '^\[Player\] action 138 p0$' \
  '^\[Player\] action 138 p3$' \
  '^\[Player\] action 147 p0$' \
  '^\[Player\] action 138 p0$' \
  '^\[Player\] action 138 p3$' \
  '^\[Player\] action 149 p0$'
echo "code 6 set: the second hand form's rush and the kick flurry logged"
