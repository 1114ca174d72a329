#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its ambient settings (room 0x240 with five
# creatures pl0101 on the two loops of its "path.rpt"). The log shows each
# creature's path as it loads (three on path 1, two on path 2, six points
# each); their packs load. The settings' pad runs the player ahead across
# path 1: the footsteps' markers (key 3) startle at least one runner there.
# Usage: run_ambient_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-ambient-settings.txt" "$game/stderr"
path='^\[pl0101\] path [12] points 6$'
wait_for_count "$game/stderr" "$seconds" "$path" 5
startled='^\[pl0101\] [0-9]+ on path 1 startled by footsteps$'
wait_for_line "$game/stderr" "$seconds" "$startled"
stop_zorvane "$pid"
n=$(grep -acE "$path" "$game/stderr" || true)
if [ "$n" -lt 5 ]; then
  echo "$n of the five creatures loaded their paths" >&2
  grep -aE '^\[(pl0101|pl0100|path\.rpt)\]' "$game/stderr" >&2 || true
  exit 1
fi
if [ "$(grep -acE '^\[pl0101\] path 1 points 6$' "$game/stderr")" -lt 3 ] ||
   [ "$(grep -acE '^\[pl0101\] path 2 points 6$' "$game/stderr")" -lt 2 ]; then
  echo "the creatures are not three on path 1 and two on path 2" >&2
  exit 1
fi
if grep -aE '^\[(pl0101|pl0100)\] .*does not load|^\[path\.rpt\]' "$game/stderr"; then
  echo "a creature pack or the path table does not load" >&2
  exit 1
fi
if ! grep -aqE "$startled" "$game/stderr"; then
  echo "the running player startled no creature on path 1" >&2
  grep -aE '^\[(pl0101|DevPad)\]' "$game/stderr" | tail -20 >&2 || true
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "five creatures loaded their paths in room 0x240 and the running player startled one on path 1"
