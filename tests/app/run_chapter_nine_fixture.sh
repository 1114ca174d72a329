#!/usr/bin/env bash
# Writes the demo game folder with chapter 9's fixture over it (demodata
# --game, then --chapter9): room 0x310's pack with scene flag areas 2 and
# 25 round the player, the balls gm0055 80 and 81 beside it and restart
# points 11 and 12, and settings that start area 0x310 at phase 9. The run:
# the room starts, the jump pad area starts the ship foe task (restart point
# 11); with no foes its battle is idle at once, the ship end task waits for
# the deck area, plays its events, stores both balls and saves restart point
# 12 into the continue record. (The continue's restore is the room test's.)
# Both balls run their class, enabled. The great ball gm030b (entry 31)
# waits parked until command 6 at frame 120, runs its intro, whose list
# shoots the target gm0354 (entry 36) at frame 26, and attacks.
# Usage: run_chapter_nine_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --chapter9 "$game"
cd "$game"
saved='^\[ContinueData\] data99 saved: .* position 1535\.250 1462\.300 2243\.460$'
start_zorvane "$exe" "$game" "$game/chapter9-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[cR310\] restart point 12$' "$saved"
wait_for_after "$game/stderr" "$seconds" '^\[gm0354\] shot$' '^\[gm030b\] #[0-9]+ action 17$'
stop_zorvane "$pid"
expect_in_order "$game/stderr" 'cR310|ScenarioManager|ContinueData' '\[ScenarioManager\] R310 runs cR310' \
  '^\[cR310\] start$' '^\[cR310\] restart point 11$' '^\[cR310\] event \(0, 168\)$' '^\[cR310\] event \(1, 53\)$' \
  '^\[cR310\] event \(1, 54\)$' '^\[cR310\] ball 80 stored at \(1555\.25, 1462\.30, 2273\.46\)$' \
  '^\[cR310\] ball 81 stored at \(1515\.25, 1462\.30, 2273\.46\)$' '^\[cR310\] restart point 12$' "$saved"
if [ "$(grep -ac '^\[cR310\] ball 80 stored' "$game/stderr")" != 1 ]; then
  echo "the ship end ran more than once" >&2
  exit 1
fi
if [ "$(grep -ac '^\[gm0055\] enabled$' "$game/stderr")" != 2 ]; then
  echo "the balls gm0055 80 and 81 did not both run enabled" >&2
  grep -a 'gm0055' "$game/stderr" >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" 'gm030b|gm0354' '^\[gm030b\] #[0-9]+ action 15$' '^\[gm030b\] #[0-9]+ action 16$' \
  '^\[gm0354\] shot$' '^\[gm030b\] #[0-9]+ action 17$'
fail_on_sanitizer_report "$game/stderr"
echo "chapter 9 fixture: the ship foe, the ship end storing both balls and restart point 12 in the continue record; the great ball's intro shooting gm0354"
