#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its claw settings (the battle room, hand and
# foot weapon code 6) and a scripted pad: a jump with a foot press in the
# air, then three hand taps and a foot press. The log shows, in order, the
# dive kick (action 144) and the held-fire foot finisher after three hand
# presses (150 p0).
# Usage: run_code6_dive_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20 jump=10
pad="200 8 $jump 0 0, 222 1 $foot 0 0"
pad="$pad, 320 1 $hand 0 0, 344 1 $hand 0 0, 368 1 $hand 0 0, 390 1 $foot 0 0"
cp "$game/demo-claw-settings.txt" "$game/code6-dive-settings.txt"
# The soldiers hold their strikes: a hit on the player would cut the string
# short, and whether one lands in its frames is the soldiers' own draws.
printf '[DEV_PAD] %s\n[DEV_NO_STRIKES] 1\n' "$pad" >>"$game/code6-dive-settings.txt"
start_zorvane "$exe" "$game" "$game/code6-dive-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 144 p0$' '^\[Player\] action 150 p0$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]' \
  '^\[Player\] action 144 p0$' \
  '^\[Player\] action 150 p0$'
echo "code 6 set: the dive kick and the foot finisher logged"
