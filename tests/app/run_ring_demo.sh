#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# on the reference backend with ZORVANE_LOG=1 and a ring settings file:
# "[DEV_HUD] 505" creates the demo ring menu with its six entries, and the
# scripted pad presses right twice and left once. The log shows the front
# entry 0 at the start, then 1, 2 and 1 again. On an empty game folder the
# ring has no layout and no entries (front -1) and the program runs on.
# Usage: run_ring_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
pad='30 2 2 0 0, 60 2 2 0 0, 90 2 1 0 0'
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_HUD] 505\n[DEV_PAD] %s\n' "$pad" >"$game/ring-settings.txt"
cp "$game/ring-settings.txt" "$empty/ring-settings.txt"
start_zorvane "$exe" "$game" "$game/ring-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[DevRing\] front entry [0-9]+$' 4
# Frames past the last press (frame 90 of play, which begins near frame 65)
# in which a fifth line would show.
wait_for_frames "$game/stderr" "$seconds" 300
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevRing|DevHud' \
  '^\[DevHud\] element 0x505 created: layer [0-9]+, priority [0-9]+, group [0-9]+, 1 objects$' \
  '^\[DevRing\] front entry 0$' \
  '^\[DevRing\] front entry 1$' \
  '^\[DevRing\] front entry 2$' \
  '^\[DevRing\] front entry 1$'
if [ "$(grep -ac '^\[DevRing\] front entry' "$game/stderr")" -ne 4 ]; then
  echo "not one line for the start and each of the three turns" >&2
  grep -a 'DevRing' "$game/stderr" >&2
  exit 1
fi
# The empty folder: no layout, no entries, and the program still runs.
start_zorvane "$exe" "$empty" "$empty/ring-settings.txt" "$empty/stderr"
# As many frames as the demo folder's run, past its three presses.
wait_for_frames "$empty/stderr" "$seconds" 300
if ! kill -0 "$pid" 2>/dev/null; then
  echo "zorvane ended on the empty folder" >&2
  cat "$empty/stderr" >&2
  exit 1
fi
kill -TERM "$pid"
wait "$pid" || true
if grep -aqE '^\[DevRing\] front entry [0-9]' "$empty/stderr"; then
  echo "a ring with entries on the empty folder" >&2
  grep -a DevRing "$empty/stderr" >&2
  exit 1
fi
echo "the demo ring menu turns a sixth at a time under right and left and names its front entry; without its layout it has no entries"
