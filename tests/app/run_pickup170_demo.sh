#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the settings of room 0x160 (a wp0170 lying
# behind the start, no enemies) and a scripted pad: the stick held back
# walks the player up to the weapon, the take button takes it (245) into
# the hand, three hand presses strike with it (253). The log shows, in
# order, the weapon lying and offered, taken in the hand with its second
# motion 803, its strike 8b0 with 804 under the player's string, and 803
# again once the string ends.
# Usage: run_pickup170_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
take=40 hand=80
# As the wp0101 pick-up: the take once the player stands, the presses after.
pad="100 28 0 0 -1, 450 1 $take 0 0, 465 1 $take 0 0"
pad="$pad, 560 1 $hand 0 0, 584 1 $hand 0 0, 608 1 $hand 0 0"
cp "$game/demo-pickup170-settings.txt" "$game/pickup170-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/pickup170-settings.txt"
start_zorvane "$exe" "$game" "$game/pickup170-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[wp0170\] held state 30: ' '^\[wp0170\] held state 6: '

kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[(Player|pl0000|wp0170|DevPad)\]' \
  '^\[wp0170\] lying at \(0\.00, [0-9.]+, -3\.80\)$' \
  '^\[pl0000\] weapon offered: object 30170 ' \
  '^\[Player\] action 245 p0$' \
  '^\[pl0000\] took object 30170 \(hand\)$' \
  '^\[wp0170\] held state 6: none, second 803$' \
  '^\[wp0170\] taken by the player \(hand\)$' \
  '^\[Player\] action 253 p0$' \
  '^\[wp0170\] held state 30: 8b0, second 804$' \
  '^\[wp0170\] held state 6: none, second 803$'
echo "the lying wp0170 was offered, taken, struck with (8b0 beside 804) and back on 803"
