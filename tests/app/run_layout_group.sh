#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its settings, the banner asked as a layout group ([DEV_LAYOUT] 0 0
# 201 in place of its [DEV_HUD] 201), on the reference backend with
# ZORVANE_LOG=1: the banner scene of the core layout is built as a group of
# thirteen objects, and its title, logged every 60 frames, slides in from the
# left and then stands still, drawn as records of table 124.
# Usage: run_layout_group.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
sed -i 's/^\[DEV_HUD\] .*/[DEV_LAYOUT] 0 0 201/' "$game/demo-settings.txt"
# The banner's records alone: no message window or fixture list over it.
sed -i '/^\[DEV_WINDOW\]/d; /^\[DEV_LIST\]/d' "$game/demo-settings.txt"
(cd "$game" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" \
  ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/demo-settings.txt" exec "$exe" 2>"$game/stderr") &
pid=$!
wait_progress "$seconds" "$game/stderr" grep -aqF '[DevLayout] frame 120:' "$game/stderr" || true
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; cat "$game/stderr" >&2; exit 1; }
kill -TERM "$pid"
wait "$pid" || true
expect() {
  grep -aqF "$1" "$game/stderr" || { echo "the log has no line with: $1" >&2; grep -a DevLayout "$game/stderr" >&2; exit 1; }
}
expect '[DevLayout] layout 0 0 scene 201: group 0 built, 13 objects'
# Frame 0 shows the start of the slide; by frame 60 the word has arrived.
expect '[DevLayout] frame 0: node 2 at (-260.0, 160.0)'
expect '[DevLayout] frame 60: node 2 at (640.0, 160.0)'
expect '[DevLayout] frame 120: node 2 at (640.0, 160.0)'
# Its drawn objects (not the hidden root, nor the grid, clear until its
# burst) as draw records of table 124 (layer 72): seven quads, the tiled
# strip's 106 vertices, the spark emitter's quad, 23 sparks (the two of the
# last emission are stepped from the next frame), the trail's 42 vertices
# and the gauge's fan of 10, full at the end of its second.
expect '[DevLayout] frame 60: records 121: 0 (0 vertices), 122: 0 (0 vertices), 124: 34 (282 vertices); dropped: none'
echo "the demo banner is built as a group at start-up, its title slides in, then stands still, and it is drawn"
