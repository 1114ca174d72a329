#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its settings ([DEV_HUD] 201) on the reference backend with
# ZORVANE_LOG=1: element 0x201 (scene 201 of "core", the banner) is created
# through the element manager with its layer and priority, its title slides
# in and stands still, and the element stays through the walk's room
# changes. On an empty game folder the element has no layout and the
# program runs on.
# Usage: run_hud_element.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
run() { # folder, settings, log name, pattern (extended) to wait for
  (cd "$1" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" \
    ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$2" exec "$exe" 2>"$game/stderr.$3") &
  pid=$!
  wait_progress "$seconds" "$game/stderr.$3" grep -aqzE "$4" "$game/stderr.$3" || true
  kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; cat "$game/stderr.$3" >&2; exit 1; }
  kill -TERM "$pid"
  wait "$pid" || true
}
expect() { # log, line
  grep -aqF "$2" "$game/stderr.$1" || { echo "the log has no line with: $2" >&2; grep -a 'DevHud\|StageFlow' "$game/stderr.$1" >&2; exit 1; }
}
# The walk enters 0x102 at x = 15 and drops 0x100; the element's next line
# comes after that.
after='\[StageFlow\] R100 dropped.*\[DevHud\] frame [0-9]+: part 2 at \(640\.0, 160\.0\)'
run "$game" "$game/demo-settings.txt" demo "$after"
expect demo '[DevHud] element 0x201 created: layer 0, priority 64, group 0, 13 objects'
expect demo '[DevHud] frame 0: part 2 at (-260.0, 160.0)'
expect demo '[DevHud] frame 60: part 2 at (640.0, 160.0)'
grep -aqzE "$after" "$game/stderr.demo" || { echo "no line of the element after the room change" >&2; exit 1; }
# An empty game folder: no core layout, an element without a group.
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
printf '[DEV_HUD] 201\n' >"$empty/settings.txt"
run "$empty" "$empty/settings.txt" empty '\[DevHud\] element 0x201'
expect empty '[DevHud] element 0x201 created: layer 0, priority 64, group -1, 0 objects'
echo "element 0x201 is created with its layer and priority, plays, and stays through the room changes"
