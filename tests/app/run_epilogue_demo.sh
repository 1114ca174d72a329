#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with ZORVANE_LOG=1 and "[DEV_EPILOGUE] 1": once play begins the
# epilogue's chapter layouts are requested, the presentation starts and
# its time follows the frame count (a log line every 60 frames). On an
# empty game folder play never begins: nothing starts and the program
# runs on.
# Usage: run_epilogue_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_EPILOGUE] 1\n' >"$game/epilogue-settings.txt"
cp "$game/epilogue-settings.txt" "$empty/epilogue-settings.txt"
start_zorvane "$exe" "$game" "$game/epilogue-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevEpilogue\] frame 120: '
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevEpilogue' \
  '^\[DevEpilogue\] started$' \
  '^\[DevEpilogue\] frame 60: time 60\.0, stage 0$' \
  '^\[DevEpilogue\] frame 120: time 120\.0, stage 0$'
expect_nothing_on_empty "$exe" "$empty" "$empty/epilogue-settings.txt" "$empty/stderr" "$seconds" \
  '^\[DevEpilogue\] started' "the epilogue started"
echo "the epilogue starts on the demo chapter layouts and follows the frame count; on an empty folder nothing starts"
