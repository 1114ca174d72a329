#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its viewer settings ("demo-viewer.txt": room 0xa80, model set 1, a
# scripted pad) on the reference backend with ZORVANE_LOG=1. The room
# starts; decide enters control mode and the view player stands view 0
# (the trophy statue id1200 on row 0, lit by view light 0); the held zoom
# brings the camera from 2.9 to 1.95 after 25 frames (zoom 0.5).
# Usage: run_viewer_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-viewer.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[Ra80\] zoom 0\.50'
stop_zorvane "$pid"
grep -a -E '^\[(Ra80|View|StageFlow)\]' "$game/stderr" >"$game/viewer" || true
expected=(
  '\[StageFlow\] Ra80 started'
  '\[Ra80\] zoom 0\.00: camera distance 2\.900'
  '\[View\] view 0x0: object 0xa1200, light 0x0, filter 0'
  '\[Ra80\] view 0x0, row 0'
  '\[Ra80\] zoom 0\.50: camera distance 1\.950'
)
expect_in_order "$game/viewer" . "${expected[@]}"
if grep -aq 'not created' "$game/stderr"; then
  echo "the view's figure was not created" >&2
  exit 1
fi
echo "room 0xa80 stands the trophy statue of view 0 and the zoom brings the camera to 1.95"
