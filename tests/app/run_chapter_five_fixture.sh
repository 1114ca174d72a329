#!/usr/bin/env bash
# Writes the demo game folder with chapter 5's fixture over it (demodata
# --game, then --chapter5): room 0x210's pack with the boss area (scene
# flag key 31) round the origin, where the player stands, and restart
# point 16, and settings that start area 0x210 at phase 14. The run: the
# room's class starts without the boss begun, the boss area row and then
# the boss entry row fire (event (0, 46)), the battle runs and, without a
# boss, ends; the finish chain plays events 47, 193 and 194 and requests
# the chapter end, and the scene leaves the area.
# Usage: run_chapter_five_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --chapter5 "$game"
cd "$game"
last='^\[StageFlow\] R210 released$'
start_zorvane "$exe" "$game" "$game/chapter5-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" "$last"
stop_zorvane "$pid"
expect_in_order "$game/stderr" 'cR210|ScenarioManager|StageFlow' '\[ScenarioManager\] R210 runs cR210' \
  '^\[cR210\] start \(boss began 0\)$' '^\[cR210\] event \(0, 46\)$' '^\[cR210\] boss entry$' \
  '^\[cR210\] boss battle \(restart none\)$' '^\[cR210\] event \(0, 47\)$' '^\[cR210\] event \(0, 193\)$' \
  '^\[cR210\] event \(0, 194\)$' '^\[cR210\] boss finish: chapter end requested$' "$last"
if [ "$(grep -ac '^\[cR210\] event (0, 47)$' "$game/stderr")" != 1 ]; then
  echo "the finish chain started more than once" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "chapter 5 fixture: the boss area and entry rows, the battle and the finish chain with the chapter end"
