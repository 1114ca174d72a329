#!/usr/bin/env bash
# Runs zorvane on the reference backend with the command log, first in an
# empty game folder (the demo archive is mounted and the demo model's draws
# show in the log), then in one with data/ (it never is; SOUNDDATA writes
# the sound data a data folder needs). Each run ends when the title reaches
# its loop (each wait until the program stalls for STALL seconds): without data/ the demo model has drawn by then.
# Usage: run_demo.sh ZORVANE STALL SOUNDDATA
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
# Its frames held to the clock.
export ZORVANE_FREE_FRAMES=0
exe=$1 seconds=$2 sounddata=$3
source "$(dirname "$0")/run_support.sh"
run() {
  local game=$1
  cd "$game"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
    ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 "$exe" 2>"$game/stderr" &
  local pid=$!
  wait_for_line "$game/stderr" "$seconds" '^\[cR000\] title: mode 3$'
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid"
  # What the checks read is logged by then.
  grep -aq '^\[cR000\] title: mode 3$' "$game/stderr" || { echo "the title did not reach its loop in $game" >&2; exit 1; }
}
empty=$(zv_temp_dir) full=$(zv_temp_dir)
zv_remove_on_exit "$empty" "$full"
# The demo figure's one batch: 1,008 triangles.
draw='draw-indexed TRIANGLELIST start 0 prims 1008'
run "$empty"
grep -aq 'the demo archive is mounted' "$empty/stderr" || { echo "no demo archive mounted without data/" >&2; exit 1; }
grep -aq "$draw" "$empty/stderr" || { echo "no demo model draw in the command log" >&2; exit 1; }
mkdir -p "$full/data"
ASAN_OPTIONS=detect_leaks=0 "$sounddata" "$full" 2>/dev/null
run "$full"
if grep -aq -e 'the demo archive is mounted' -e "$draw" "$full/stderr"; then
  echo "a game folder with data/ mounted the demo archive" >&2
  exit 1
fi
echo "the demo model draws without data/ and stays away with it"
