#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its arena settings (room 0x003, the scripted
# pad of [DEV_PAD]) and ZORVANE_LOG=1. The log shows, in order, the arena
# room loaded, run by cR003 and started; the walk into the fall area: the
# long fall, and 241 frames into it the player put back at the origin; then
# the spawn chord's enemies made round the player there, each in its pool
# slot (object, variant 1 or 9).
# Usage: run_arena_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/demo-arena-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
rescued='^\[FallRescue\] after 241 frames: player put back at 0\.000 0\.000 0\.000$'
third='^\[ArenaPool\] slot 2: object 20000 variant [19]$'
wait_for_line "$game/stderr" "$seconds" "$third"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
expected=(
  '\[AppInit\] developer settings .*: 3 items'
  '^\[DevPad\] scripted pad 0: 8 steps$'
  'R003 loaded'
  '^\[ScenarioManager\] R003 runs cR003$'
  'R003 started'
  '^\[FallRescue\] long fall$'
  "$rescued"
  '^\[em0000\] type [19] class 0 hp 2000'
  '^\[ArenaPool\] slot 0: object 20000 variant [19]$'
  '^\[ArenaPool\] slot 1: object 20000 variant [19]$'
  "$third"
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the log, no line matches: $want" >&2
    grep -a -E '^\[(ArenaPool|FallRescue|DevPad|StageFlow|em0000\] type)' "$game/stderr" >&2 || true
    exit 1
  fi
  line=$((line + found))
done
echo "the fall into the arena's pit is rescued after 240 frames, and the chord then spawns its pool round the player"
