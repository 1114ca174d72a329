#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with its settings ([DEV_MESSAGE] 1000000c) on the reference backend with
# ZORVANE_LOG=1: the message of "mess/jp/core.mes" is played 60 frames after
# start-up with its text and closed 300 frames later. On an empty game
# folder no message file exists: the play finds no text and the program
# runs on.
# Usage: run_dev_message.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
empty=$(mktemp -d)
trap 'rm -rf "$game" "$empty"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
run() { # folder, settings, log name, pattern (extended) to wait for
  (cd "$1" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" \
    ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_SETTINGS="$2" exec "$exe" 2>"$game/stderr.$3") &
  pid=$!
  for ((i = 0; i < seconds * 4; ++i)); do
    sleep 0.25
    grep -aqzE "$4" "$game/stderr.$3" && break
  done
  kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; cat "$game/stderr.$3" >&2; exit 1; }
  kill -TERM "$pid"
  wait "$pid" || true
}
expect() { # log, pattern (extended)
  grep -aqE "$2" "$game/stderr.$1" || { echo "the log has no line matching: $2" >&2; grep -a 'DevMessage\|MessData\|MessFile' "$game/stderr.$1" >&2; exit 1; }
}
run "$game" "$game/demo-settings.txt" demo '\[DevMessage\] closed'
expect demo '\[DevMessage\] message 1000000c: shown'
expect demo '\[DevMessage\] closed'
printf '[DEV_MESSAGE] 1000000c\n' >"$empty/settings.txt"
run "$empty" "$empty/settings.txt" empty '\[DevMessage\] message'
expect empty '\[DevMessage\] message 1000000c: no text'
echo "the core.mes message plays over the demo and closes; without message files it has no text"
