#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the debug tools' settings (area 0x1e0, quick
# slot 0 the demo's em0000), ZORVANE_DEBUG=inspector and scripted keys: W
# (87) at frame 60 turns the object inspector on, keypad 0 (166) at frame
# 120 uses quick slot 0; the pad's page-down (L2) at frames 90 and 150 turns
# the list's page. The log shows the room information loaded (2 records),
# the inspector's list pages with a row per object (the player and its
# children on the first, its body form and the room's movers on the
# second), the soldier made at the camera's target and then listed on the
# first; the other tools, not asked for, log nothing.
# Usage: run_debug_inspector.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cp "$game/demo-debug-settings.txt" "$game/inspector-settings.txt"
printf '[DEV_KEYS] 60 2 87, 120 2 166\n[DEV_PAD] 90 2 800 0 0, 150 2 800 0 0\n' >>"$game/inspector-settings.txt"
export ZORVANE_DEBUG=inspector
start_zorvane "$exe" "$game" "$game/inspector-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Inspector\] quick slot 0: em0000 created' \
  '^\[Inspector\] \(1000, [0-9]+\) em0000$'
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(Inspector|RoomInfo|DevPad|em0000)\]' \
  '^\[RoomInfo\] RoomInfo\.rnm loaded: 2 records$' \
  '^\[DevPad\] key 87 down$' \
  '^\[Inspector\] \(450, 50\) TOOL MODE$' \
  '^\[Inspector\] \(1000, 80\) ObjInfo  Page1/2$' \
  '^\[Inspector\] \(1000, 108\) pl0000$' \
  '^\[Inspector\] \(1000, 80\) ObjInfo  Page2/2$' \
  '^\[Inspector\] \(1000, [0-9]+\) pl0001$' \
  '^\[Inspector\] \(1000, [0-9]+\) bm0700$' \
  '^\[Inspector\] \([0-9]+, [0-9]+\) I$' \
  '^\[DevPad\] key 166 down$' \
  '^\[em0000\] type ' \
  '^\[Inspector\] quick slot 0: em0000 created at \(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\)$' \
  '^\[Inspector\] \(1000, 80\) ObjInfo  Page1/2$' \
  '^\[Inspector\] \(1000, [0-9]+\) em0000$'
if grep -aqE '^\[(Prof|Layers)\]' "$game/stderr"; then
  echo "a [Prof] or [Layers] line without their settings" >&2
  exit 1
fi
echo "the inspector lists the room's objects and quick slot 0 makes a soldier at the camera's target"
