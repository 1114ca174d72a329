#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its box kick settings ("demo-box-kick.txt":
# area 0x120, room 0x12b, the kick pressed three times from frame 240 of
# play) and ZORVANE_LOG=1, for 600 frames of play. The log shows the box
# bm0700 created above the floor, falling and at rest, then hit by a kick
# through its damage volume, moving and at rest again elsewhere, upright or on a face.
# Usage: run_box_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-box-kick.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[Camera\] follow frame 600:'
stop_zorvane "$pid"
grep -a -E '^\[bm0700\]' "$game/stderr" >"$game/box" || true
expect_in_order "$game/box" . \
  '^\[bm0700\] created at \(0\.000, 3\.000, 2\.600\)$' \
  '^\[bm0700\] moving ' \
  '^\[bm0700\] at rest ' \
  '^\[bm0700\] hit: power [1-9][0-9]* at ' \
  '^\[bm0700\] moving ' \
  '^\[bm0700\] at rest '
first=$(grep -a -m1 'at rest' "$game/box" | sed -E 's/.* at \(([^)]*)\).*/\1/')
last=$(grep -a 'at rest' "$game/box" | tail -n 1)
last_at=$(echo "$last" | sed -E 's/.* at \(([^)]*)\).*/\1/')
upright=$(echo "$last" | sed -E 's/.*upright ([0-9.]+)$/\1/')
if [ "$first" = "$last_at" ]; then
  echo "the kicks did not move the box: at rest at ($first) before and after" >&2
  exit 1
fi
if ! awk -v u="$upright" 'BEGIN { exit !(u >= 0.99) }'; then
  echo "the box came to rest tilted: $last" >&2
  exit 1
fi
echo "the box drops and settles at ($first); kicked, it comes to rest at ($last_at), upright $upright"
