#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with SETTINGS and ZORVANE_DEBUG=profile: once a
# second the log shows each mark's last and mean duration ("[Prof] App ...",
# "[Prof] AppObjMain ..."), each lane's total and the frame span; the room
# layer page, not asked for, logs nothing.
# Usage: run_debug_profile.sh ZORVANE DEMODATA STALL SETTINGS
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3 settings=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null

export ZORVANE_DEBUG=profile
start_zorvane "$exe" "$game" "$game/$settings" "$game/stderr"
# The object phases' marks come once the room plays; the readout that
# holds them ends with its lanes and the span.
wait_for_after "$game/stderr" "$seconds" '^\[Prof\] AppObjMain ' '^\[Prof\] span '
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[Prof\]' '^\[Prof\] App [0-9]+\.[0-9]{2} ms \(mean [0-9]+\.[0-9]{2}\)$' \
  '^\[Prof\] AppObjMain [0-9]+\.[0-9]{2} ms \(mean [0-9]+\.[0-9]{2}\)$' '^\[Prof\] lane 1 [0-9]+\.[0-9] ms$' \
  '^\[Prof\] span [0-9]+\.[0-9]{2} \[(60|30)\]$'
span=$(grep -a '^\[Prof\] span ' "$game/stderr" | tail -n 1)
if grep -aqE '^\[(Layers|Inspector|RoomInfo)\]' "$game/stderr"; then
  echo "a [Layers], [Inspector] or [RoomInfo] line without their settings" >&2
  exit 1
fi
echo "the marks and bars are read out once a second ($span)"
