#!/usr/bin/env bash
# Runs zorvane on the reference backend in an empty game folder with
# ZORVANE_LOG=1: the log names the scene manager's states 0 to 3 as the
# first scene (room 0) enters and plays, each with its frame. Without a game
# folder no player is spawned and the game camera has none to follow: it
# logs no follow frame. Room 0 is the title: with nothing to load it is
# ready at once and reaches its title loop.
# The run ends once the title loop and state 3 are logged (each wait until the program stalls for STALL seconds).
# Usage: run_scene_log.sh ZORVANE STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
# Its frames held to the clock.
export ZORVANE_FREE_FRAMES=0
exe=$1 seconds=$2
source "$(dirname "$0")/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 "$exe" 2>"$game/stderr" &
pid=$!
wait_for_line "$game/stderr" "$seconds" '^\[cR000\] title: mode 3$'
wait_for_line "$game/stderr" "$seconds" '^\[SceneManager\] frame [0-9]+: state 3 \(play\)'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
for state in '0 \(wait\)' '1 \(entry\)' '2 \(begin play\)' '3 \(play\)'; do
  grep -aEq "\[SceneManager\] frame [0-9]+: state $state step [0-9]+" "$game/stderr" || {
    echo "the log does not name state $state" >&2
    exit 1
  }
done
grep -aq '^\[cR000\] title: mode 3$' "$game/stderr" || {
  echo "the title does not reach its loop (mode 3)" >&2
  exit 1
}
if grep -a -E '^\[Player\] .* spawned|^\[Camera\] follow frame' "$game/stderr" >&2; then
  echo "a player or a following camera in an empty game folder" >&2
  exit 1
fi
echo "the log names states 0 to 3 with their frames and the title loop; no player, no follow frames"
