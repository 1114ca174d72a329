#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# in English on the reference backend with ZORVANE_LOG=1: the resident core
# layout is missing from the "us" folder and read from "jp", and its bind
# names its scene, patterns and textures. Then the same in an empty game
# folder: the layout is in no language folder and the program runs on.
# Usage: run_layout_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
source "$(dirname "$0")/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
run() {
  local folder=$1 until=$2
  (cd "$folder" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$folder" XDG_DATA_HOME="$folder" \
    ZORVANE_LOG=1 ZORVANE_LANGUAGE=english ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 exec "$exe" 2>"$folder/stderr") &
  local pid=$!
  wait_progress "$seconds" "$folder/stderr" grep -aqF "$until" "$folder/stderr" || true
  # A hundred frames: the program keeps running after the layout's line
  # (logged before frame 10).
  wait_for_frames "$folder/stderr" "$seconds" 100
  kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself in $folder" >&2; cat "$folder/stderr" >&2; exit 1; }
  kill -TERM "$pid"
  wait "$pid"
}
expect() {
  local file=$1 want=$2
  grep -aqF "$want" "$file" || { echo "the log has no line with: $want" >&2; cat "$file" >&2; exit 1; }
}
run "$game" 'core.idd bound'
expect "$game/stderr" '[IdDataManager] id\us\core.idd missing: reading id\jp\core.idd'
expect "$game/stderr" '[IdDataManager] id\jp\core.idd bound: scenes 16, patterns 6, textures 4'
run "$empty" 'core.idd is in no language folder'
expect "$empty/stderr" '[IdDataManager] core.idd is in no language folder (id\us\core.idd missing, id\jp\core.idd)'
echo "the demo folder's core layout is read from jp after us and bound with its scene; an empty folder has none and runs on"
