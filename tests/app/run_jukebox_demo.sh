#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with ZORVANE_LOG=1 and "[DEV_SCREEN] 60900000": the demo timeline
# "subscr900" holds the jukebox list on its track 1, which shows page 0 of
# the demo's track names; the scripted pad presses R1 six times (pages 1
# to 6), down ten times (rows 1 to 9 of page 6, then page 0 again) and A
# (the row's track plays). On an empty game folder nothing opens and the
# program runs on. Each page's current row plays its name and subtitle
# from the demo's "ra30.mes".
# Usage: run_jukebox_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
pad=''
frame=120
for i in 1 2 3 4 5 6; do
  pad="$pad${pad:+, }$frame 2 2000 0 0"
  frame=$((frame + 20))
done
for i in 1 2 3 4 5 6 7 8 9 10; do
  pad="$pad, $frame 2 4 0 0"
  frame=$((frame + 20))
done
pad="$pad, $frame 2 10 0 0"
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_SCREEN] 60900000\n[DEV_PAD] %s\n' "$pad" >"$game/jukebox-settings.txt"
cp "$game/jukebox-settings.txt" "$empty/jukebox-settings.txt"
start_zorvane "$exe" "$game" "$game/jukebox-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevJukebox\] playing [0-9]+$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevJukebox|DevScreen' \
  '^\[DevScreen\] screen 0x60900000 opened$' \
  '^\[DevJukebox\] page 0: 24 tracks, 0-23$' \
  '^\[DevJukebox\] row 0: track 246$' \
  '^\[DevJukebox\] page 0: names shown$' \
  '^\[DevJukebox\] page 1: 23 tracks, 24-46$' \
  '^\[DevJukebox\] page 2: 15 tracks, 47-61$' \
  '^\[DevJukebox\] page 3: 9 tracks, 62-70$' \
  '^\[DevJukebox\] page 4: 23 tracks, 71-93$' \
  '^\[DevJukebox\] page 5: 23 tracks, 94-116$' \
  '^\[DevJukebox\] page 6: 10 tracks, 117-126$' \
  '^\[DevJukebox\] row 0: track 363$' \
  '^\[DevJukebox\] page 6: names shown$' \
  '^\[DevJukebox\] row 9: track 372$' \
  '^\[DevJukebox\] page 0: 24 tracks, 0-23$' \
  '^\[DevJukebox\] row 0: track 246$' \
  '^\[DevJukebox\] playing 0$'
if [ "$(grep -acE '^\[DevJukebox\] page [0-9]: [0-9]+ tracks' "$game/stderr")" -ne 8 ]; then
  echo "not one line for each of the seven pages and the wrap to page 0" >&2
  grep -a 'DevJukebox' "$game/stderr" >&2
  exit 1
fi
expect_nothing_on_empty "$exe" "$empty" "$empty/jukebox-settings.txt" "$empty/stderr" "$seconds" \
  '^\[DevJukebox\]' "the jukebox showed"
echo "the jukebox list shows the seven pages of the demo's track names under the pad; on an empty folder nothing opens"
