#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with a scripted pad: the stick held forward (the
# player walks), the pause key at frame 120, down twice and the pause key
# again 60 frames later. The log shows the pause sub-screen opened with the
# player's position and its four entries (the demo's chapter offers entry
# 2), the cursor on entries 1 and 2, and the resume with the same position:
# the room stood still while paused.
# Usage: run_pause_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_PAD] 0 400 0 0 1, 120 1 100 0 0, 150 1 4 0 0, 160 1 4 0 0, 180 1 100 0 0\n' >"$game/pause-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/pause-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
wait_for_line "$game/stderr" "$seconds" '^\[UiFlow\] resumed'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
expected=(
  '^\[UiFlow\] type 0 opened$'
  '^\[UiFlow\] paused: player at '
  '^\[PauseSubScreen\] 0x60300900 opened: entries 0xf0000000'
  '^\[PauseSubScreen\] choice 1$'
  '^\[PauseSubScreen\] choice 2$'
  '^\[PauseSubScreen\] finished: result 0$'
  '^\[UiFlow\] type 0 closed$'
  '^\[UiFlow\] resumed: player at '
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the log, no line matches: $want" >&2
    grep -a -E '^\[(UiFlow|PauseSubScreen|DevPad)' "$game/stderr" >&2 || true
    exit 1
  fi
  line=$((line + found))
done
paused=$(grep -a -m1 '^\[UiFlow\] paused: player at ' "$game/stderr" | sed 's/.*player at //')
resumed=$(grep -a -m1 '^\[UiFlow\] resumed: player at ' "$game/stderr" | sed 's/.*player at //')
if [ "$paused" != "$resumed" ]; then
  echo "the player moved while paused: $paused, then $resumed" >&2
  exit 1
fi
echo "the pause key froze the room at $paused and a second press resumed it there"
