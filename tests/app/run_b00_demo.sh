#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its arena settings (the battle room, then a
# tour to the battle arena 0xb00 at entry point 0) and ZORVANE_LOG=1. The
# log shows, in order, the arena's script in challenge mode, the wave set
# up, the rule read from wave 0's position jump (a 10-second countdown,
# five hits), the verse started, its failure (time out or hits) and the
# arena reset for the retry.
# Usage: run_b00_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/demo-b00-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  if grep -aq '^\[Rb00\] arena reset$' "$game/stderr"; then
    break
  fi
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
expected=(
  '\[ScenarioManager\] Rb00 runs cRb00'
  '^\[Rb00\] arena: entry point 0, challenge mode$'
  '^\[Rb00\] wave 0: verse 0$'
  '^\[Rb00\] wave 0 key [0-9]+: rule 0 \(0x1\), time 600, hits 5$'
  '^\[Rb00\] verse 0 started$'
  '^\[Rb00\] verse 0 failed$'
  '^\[Rb00\] arena reset$'
)
expect_in_order "$game/stderr" . "${expected[@]}"
