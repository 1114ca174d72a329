#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its settings ([DEV_MESSAGE] 1000000c) on the reference backend with
# ZORVANE_LOG=1: the message of "data/mess/jp/core.mes" is played 60 frames
# after start-up with its text and closed 300 frames later. On an empty
# game folder no message file exists: the play finds no text and the
# program runs on.
# Usage: run_dev_message.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(mktemp -d)
empty=$(mktemp -d)
trap 'rm -rf "$game" "$empty"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevMessage\] closed$'
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevMessage|MessData|MessFile' \
  '^\[DevMessage\] message 1000000c: shown$' \
  '^\[DevMessage\] closed$'
printf '[DEV_MESSAGE] 1000000c\n' >"$empty/settings.txt"
start_zorvane "$exe" "$empty" "$empty/settings.txt" "$empty/stderr"
wait_for_line "$empty/stderr" "$seconds" '^\[DevMessage\] message'
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself on the empty folder" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$empty/stderr" 'DevMessage|MessData' '^\[DevMessage\] message 1000000c: no text$'
echo "the core.mes message plays over the demo and closes; without message files it has no text"
