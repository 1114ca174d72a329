#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its settings ([DEV_WINDOW] 1) on the reference backend with
# ZORVANE_LOG=1: the message window (scene 302 of "core") opens at start-up
# with its layout group and its button guide, fades in and waits for
# decide, and the combo layout of "core.dat" is bound. On an empty game
# folder the window has no group and the program runs on.
# Usage: run_message_window.sh ZORVANE DEMODATA STALL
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
expect() { # log, pattern (extended)
  grep -aqE "$2" "$game/stderr.$1" || { echo "the log has no line matching: $2" >&2; grep -a 'DevWindow\|HudSystem\|ComboLayout' "$game/stderr.$1" >&2; exit 1; }
}
refuse() { # log, pattern (extended)
  ! grep -aqE "$2" "$game/stderr.$1" || { echo "the log has a line matching: $2" >&2; exit 1; }
}
run "$game" "$game/demo-settings.txt" demo '\[DevWindow\] state 2'
expect demo '\[DevWindow\] message window opened: group [0-9]+'
expect demo '\[DevWindow\] state 1'
refuse demo 'comboLayout.cll (refused|not loaded)'
refuse demo '\[DevWindow\] answer'
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
printf '[DEV_WINDOW] 1\n' >"$empty/settings.txt"
run "$empty" "$empty/settings.txt" empty '\[DevWindow\] state 2'
expect empty '\[DevWindow\] message window opened: group -1'
echo "the message window opens over the demo with its group and guide and waits for decide"
