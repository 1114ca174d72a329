#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with "demo-code18-actions-settings.txt": hand code
# 18, the soldiers' strikes held and the developer key starting 218, 219,
# 221, 230 and 232 (which no input of the game starts) 80 frames apart. The
# log shows each started in its turn and, a frame later, still held by the
# player past its start step.
# Usage: run_code18_actions_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-code18-actions-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevActions\] a frame after 232:'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
fail_on_sanitizer_report "$game/stderr"
expect_in_order "$game/stderr" '^\[DevActions\]|^\[Player\] action' \
  '^\[DevActions\] frame 120: action 218 p0 started, the player in 218$' \
  '^\[DevActions\] a frame after 218: the player in 218, step [1-9]' \
  '^\[DevActions\] frame 200: action 219 p0 started, the player in 219$' \
  '^\[DevActions\] a frame after 219: the player in 219, step [1-9]' \
  '^\[DevActions\] frame 280: action 221 p0 started, the player in 221$' \
  '^\[DevActions\] a frame after 221: the player in 221, step [1-9]' \
  '^\[DevActions\] frame 360: action 230 p0 started, the player in 230$' \
  '^\[DevActions\] a frame after 230: the player in 230, step [1-9]' \
  '^\[DevActions\] frame 440: action 232 p0 started, the player in 232$' \
  '^\[DevActions\] a frame after 232: the player in 232, step [1-9]'
echo "code 18: 218, 219, 221, 230 and 232 start in the program from the developer key"
