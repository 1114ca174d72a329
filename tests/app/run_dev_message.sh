#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its settings ([DEV_MESSAGE] 1000000c) on the reference backend with
# ZORVANE_LOG=1: the message of "data/mess/jp/core.mes" is played 60 frames
# after start-up with its text and closed the key's frames later (60 here;
# the demo's 300 read no more). On an empty game folder no message file
# exists: the play finds no text and the program runs on (the frames there
# out of range: noted, and the message still played).
# Usage: run_dev_message.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
sed 's/^\[DEV_MESSAGE\] 1000000c$/[DEV_MESSAGE] 1000000c 60/' "$game/demo-settings.txt" >"$game/message-settings.txt"
grep -q '^\[DEV_MESSAGE\] 1000000c 60$' "$game/message-settings.txt" || { echo "no message in the demo settings" >&2; exit 1; }
start_zorvane "$exe" "$game" "$game/message-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevMessage\] closed$'
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevMessage|MessData|MessFile' \
  '^\[DevMessage\] message 1000000c: shown$' \
  '^\[DevMessage\] closed$'
printf '[DEV_MESSAGE] 1000000c 0\n' >"$empty/settings.txt"
start_zorvane "$exe" "$empty" "$empty/settings.txt" "$empty/stderr"
wait_for_line "$empty/stderr" "$seconds" '^\[DevMessage\] message'
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself on the empty folder" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$empty/stderr" 'DevMessage|MessData' "^\\[DevMessage\\] DEV_MESSAGE's frames want 1 to 36000: shown 300$" \
  '^\[DevMessage\] message 1000000c: no text$'
echo "the core.mes message plays over the demo and closes; without message files it has no text"
