#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with ZORVANE_LOG=1, in the first room alone (no
# walk, tour, intro or soldier strikes): "[DEV_HIT] 600 1000" takes the
# player from 2000 to 1000, the vitality gauge's front bar drops from half
# of bar 0 to a quarter at once and its lag bar follows after the flash.
# On an empty game folder the hit comes but no gauge layout exists: the
# gauge makes no elements and shows no change, and the program runs on.
# Usage: run_hud_gauge.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
settings="$game/hud-gauge-settings.txt"
grep -avE '^\[DEV_(WALK|TOUR|TOUR_FRAMES|CAM_MODE|CAM_MODE_START|CAM_MODE_FRAMES|INTRO|AREA|HIT)\]' \
  "$game/demo-settings.txt" >"$settings"
printf '[DEV_NO_STRIKES] 1\n[DEV_HIT] 600 1000\n' >>"$settings"
start_zorvane "$exe" "$game" "$settings" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[HudGauge\] lag bar'
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevHit|HudGauge|gauge000' \
  '^\[IdDataManager\] id\\jp\\gauge000\.idd bound' \
  '^\[DevHit\] frame 600: hit 1000, vitality 2000 -> 1000$' \
  '^\[HudGauge\] vitality 2000 -> 1000: bar 0 lit 0\.50 -> 0\.25$' \
  '^\[HudGauge\] lag bar 2000 -> 1000$'
printf '[DEV_HIT] 60 1000\n' >"$empty/settings.txt"
start_zorvane "$exe" "$empty" "$empty/settings.txt" "$empty/stderr"
wait_for_line "$empty/stderr" "$seconds" 'gauge000\.idd'
# Frames enough for a hit, the gauge's flash and its drain: 600 presented.
wait_for_frames "$empty/stderr" "$seconds" 600
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself on the empty folder" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$empty/stderr" 'gauge000|HudGauge' '^\[IdDataManager\] gauge000\.idd is in no language folder'
if grep -aqE '^\[HudGauge\]|gauge000\.idd bound' "$empty/stderr"; then
  echo "the gauge showed without its layouts:" >&2
  grep -aE '^\[HudGauge\]|gauge000' "$empty/stderr" >&2
  exit 1
fi
echo "the hit halves the gauge's front bar at once and its lag bar after the flash; without layouts nothing shows"
