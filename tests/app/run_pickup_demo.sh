#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its pick-up settings (room 0x170, a wp0101
# lying behind the start, no enemies) and a scripted pad: the stick held
# back walks the player up to the weapon, which offers the pick-up; the
# take button takes it (245) into the hand, three hand presses string with
# it (246), a foot press spins it loose (248). The log shows, in order, the
# weapon lying and offered, taken in the hand, the string, the spin, the
# weapon worn out, broken and faded.
# Usage: run_pickup_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
take=40 hand=80 foot=20
# The walk ends well past the point where the weapon comes within reach;
# the take button is pressed once the player stands (a press while walking
# would start a shot and stop the walk), a second time within the take.
pad="100 28 0 0 -1, 450 1 $take 0 0, 465 1 $take 0 0"
pad="$pad, 560 1 $hand 0 0, 584 1 $hand 0 0, 608 1 $hand 0 0, 680 1 $foot 0 0"
cp "$game/demo-pickup-settings.txt" "$game/pickup-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/pickup-settings.txt"
start_zorvane "$exe" "$game" "$game/pickup-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[wp0101\] faded after breaking$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[(Player|pl0000|wp0101|DevPad)\]' \
  '^\[wp0101\] lying at \(0\.00, [0-9.]+, -3\.80\)$' \
  '^\[pl0000\] weapon offered: object 30101 ' \
  '^\[Player\] action 245 p0$' \
  '^\[pl0000\] took object 30101 \(hand\)$' \
  '^\[wp0101\] taken by the player \(hand\)$' \
  '^\[Player\] action 246 p0$' \
  '^\[Player\] action 248 p0$' \
  '^\[wp0101\] worn out: 3 of 3 uses$' \
  '^\[wp0101\] broken$' \
  '^\[wp0101\] faded after breaking$'
echo "the lying wp0101 was offered, taken, strung with, spun loose, worn out, broken and faded"
