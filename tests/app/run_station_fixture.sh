#!/usr/bin/env bash
# Writes the demo game folder with the station area's fixture over it
# (demodata --game, then --station): room 0x110's pack with the scene flag
# areas of the bridge, the stairs and the stairs' failure round the start points,
# restart points 0, 4 and 5 and the bridge gm0140 placed, the packs of
# gm0140 (its motions), its parts bm0024 and bm002a, em0071 and its device
# motions, and settings that start area 0x110 at phase 8 and at phase 9.
# Two runs:
# - phase 8 (groups 0-7 set, 293 among them): restart point 4 is saved by
#   rule 36 before the bridge task starts, which starts once; the machine
#   hangs part A on its bone 2; its em0071 (start mode 2) works the bridge
#   gm0140 through action 51 (the machine's action 3) unhurt to its end, so
#   the ride is lost and the game is over;
# - phase 9 (295 set): rule 37 starts the stair battle, which saves restart
#   point 5 and enables its set; the failure flag ends it through the game
#   over under script control, and the scene leaves the area.
# Usage: run_station_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --station "$game"
cd "$game"

# run SETTINGS LAST EXPECTED...: runs until the last line is logged and 60
# frames more, then checks the expected lines in order.
run() {
  local settings=$1 last=$2
  shift 2
  start_zorvane "$exe" "$game" "$game/$settings" "$game/stderr"
  wait_for_line "$game/stderr" "$seconds" "$last"
  # A second of frames more, in which the bridge task must not start again.
  wait_for_more_frames "$game/stderr" "$seconds" 60
  stop_zorvane "$pid"
  expect_in_order "$game/stderr" 'cR110|ScenarioManager|StageFlow|RestartPoints' "$@" "$last"
}

run station-settings.txt '^\[cR110\] bridge battle failed$' \
  '\[ScenarioManager\] R110 runs cR110' '^\[cR110\] start \(phase 8\)$' '^\[cR110\] restart point 4 saved$' \
  '^\[cR110\] task VizudBridge$'
if ! grep -aq '^\[em0070\] .* action 51$' "$game/stderr" || ! grep -aq '^\[gm0140\] part A on bone 2$' "$game/stderr" ||
  ! grep -aq '^\[gm0140\] action 3$' "$game/stderr"; then
  echo "the bridge enemy did not work the bridge to its end" >&2
  exit 1
fi
if [ "$(grep -ac '^\[cR110\] task VizudBridge$' "$game/stderr")" != 1 ]; then
  echo "the bridge task started more than once" >&2
  exit 1
fi
run station-stairs-settings.txt '^\[StageFlow\] R110 released$' \
  '^\[cR110\] start \(phase 9\)$' '^\[cR110\] task StairBattle$' '^\[cR110\] restart point 5 saved$' \
  '^\[cR110\] enemy set 2 enabled$' '^\[cR110\] stair battle failed$'
echo "station fixture: restart point 4 before the bridge, the bridge lost; restart point 5, the stair battle lost and the game over"
