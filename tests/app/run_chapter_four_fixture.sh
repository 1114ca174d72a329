#!/usr/bin/env bash
# Writes the demo game folder with chapter 4's fixture over it (demodata
# --game, then --chapter4): room 0x200's pack with the bridge boss area
# (scene flag 17) round the origin and restart points 10 and 14, and
# settings that start area 0x200 at phase 8 and at phase 15. Two runs:
# - phase 8 (groups 0-7: the door closed, the wall walk begun): the em0020
#   pack rule requests its pack in BeginLoad and Start holds the intro for
#   the wall walk;
# - phase 15 (the snake foe beaten): the em020d pack is requested, the
#   bridge boss trigger saves restart point 10 before the boss task, the
#   walk keeps the player airborne, so the ride fails: game over, and the
#   continue record holds restart point 10's position; the structure
#   gm0141 of entry 43 (its fixture pack) runs and opens its first window.
# Usage: run_chapter_four_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --chapter4 "$game"
cd "$game"

# run SETTINGS LAST EXPECTED...: runs until the last line is logged (and,
# after a game over, its continue save), then checks the expected lines in
# order.
run() {
  local settings=$1 last=$2
  shift 2
  start_zorvane "$exe" "$game" "$game/$settings" "$game/stderr"
  wait_for_line "$game/stderr" "$seconds" "$last"
  # A game over's continue save ends on the save service's time.
  if grep -aq '^\[cR200\] game over$' "$game/stderr"; then
    wait_for_after "$game/stderr" "$seconds" '^\[cR200\] game over$' '^\[ContinueData\] data99 saved: '
  fi
  stop_zorvane "$pid"
  expect_in_order "$game/stderr" 'cR200|ScenarioManager|StageFlow|ContinueData|Ra40' "$@" "$last"
  if grep -aq 'runtime error\|AddressSanitizer' "$game/stderr"; then
    grep -a 'runtime error\|AddressSanitizer' "$game/stderr" | head -5 >&2
    exit 1
  fi
}

run chapter4-settings.txt '^\[StageFlow\] R200 started$' \
  '\[ScenarioManager\] R200 runs cR200' '^\[cR200\] pack em0020 requested$' \
  '^\[cR200\] wall walk: intro held, room 0x202$' '^\[cR200\] start$'
run chapter4-ride-settings.txt '^\[Ra40\] game over' \
  '\[ScenarioManager\] R200 runs cR200' '^\[cR200\] pack em020d requested$' '^\[cR200\] start$' \
  '^\[cR200\] checkpoint 10$' '^\[cR200\] boss effect 10' '^\[gm0141\] run$' '^\[cR200\] ride failed$' \
  '^\[cR200\] game over$' '^\[StageFlow\] R200 released$'
# The structure of entry 43 runs and opens its first window before the
# rooms go (about when the walk's ride fails).
expect_in_order "$game/stderr" 'cR200|gm0141' '^\[gm0141\] run$' '^\[gm0141\] window 0 open$' '^\[cR200\] game over$'
# The game over saves the continue record; the save service ends it when
# it has written the file, before or after the rooms go.
expect_in_order "$game/stderr" 'cR200|ContinueData|SaveIndicator' '^\[cR200\] game over$' \
  '^\[ContinueData\] data99 saved: .* position -452\.130 310\.010 -166\.270$'
echo "chapter 4 fixture: the pack rules, the wall walk start; restart point 10 before the bridge, the structure's run and first window, the failed ride, the game over and the continue from 10"
