#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the debug tools' settings (area 0x1e0, the walk
# along +z through the camera trigger's square) and ZORVANE_DEBUG=layers.
# The room layer page shows the trigger's on-list ("room:1e5 layer:1" under
# "ON") while the eye is in the square and not before or after; the
# profiler, not asked for, logs nothing.
# Usage: run_debug_layers.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
export ZORVANE_DEBUG=layers
start_zorvane "$exe" "$game" "$game/demo-debug-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Layers\] \(100, 144\) room:1e5 layer:1$' '^\[Layers\] \(100, 144\) OFF$'
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(Layers|Camera)\]' \
  '^\[Layers\] line \(-20, -20, 15\)-\(20, -20, 15\) 0xff0000ff$' \
  '^\[Layers\] \(100, 128\) ON$' '^\[Layers\] \(100, 144\) OFF$' '^\[Layers\] \(100, 208\) EventOff$' \
  '^\[Layers\] \(100, 128\) ON$' '^\[Layers\] \(100, 144\) room:1e5 layer:1$' '^\[Layers\] \(100, 160\) OFF$' \
  '^\[Layers\] \(100, 128\) ON$' '^\[Layers\] \(100, 144\) OFF$'
# The eye was in the square between the two changes, and out of it before
# and after (the table follows the eye a frame later: a unit of slack).
eyes=$(awk '/^\[Layers\] \(100, 144\) room:1e5 layer:1$/ { inside = 1 } /^\[Layers\] \(100, 144\) OFF$/ { inside = 0 }
  /^\[Camera\] follow frame/ { z = $NF; if ((inside && (z < 14 || z > 36)) || (!inside && z > 16 && z < 34)) bad = bad " " z }
  END { print bad }' "$game/stderr")
if [ -n "$eyes" ]; then
  echo "the page disagrees with the eye's z:$eyes" >&2
  exit 1
fi
if grep -aqE '^\[(Prof|Inspector|RoomInfo)\]' "$game/stderr"; then
  echo "a [Prof], [Inspector] or [RoomInfo] line without their settings" >&2
  exit 1
fi
echo "the trigger's on-list shows while the eye is in the square, and not before or after"
