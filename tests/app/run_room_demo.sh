#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its developer settings and ZORVANE_LOG=1. The
# log shows the rooms of area 0x100 loaded, created and started; the walk
# into 0x102 releasing and dropping 0x100, 0x101 and 0x103; the tour to area
# 0x120 leaving the scene; and 0x120, 0x12b, 0x12c and the dummy room in the
# next scene, which loads r120's enemy set, reaches play and arms the set as
# the walk starts inside it; each in that order.
# Usage: run_room_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/demo-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
# Stop as soon as the second scene has its rooms and plays, or at the limit.
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  grep -aq '\[StageRoomState\] current room R12c' "$game/stderr" && break
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
grep -a -E '^\[(StageFlow|StageRoomState|DevTour|EnemySetTable|EnemySet|AppInit\] developer)|state 3 \(play\) step 0|state 4 \(leave\) step 0' \
  "$game/stderr" >"$game/events"
expected=(
  '\[AppInit\] developer settings .*: 5 items'
  'R100 loaded' 'R101 loaded' 'R102 loaded' 'R103 loaded'
  'R100 created' 'R101 created' 'R102 created' 'R103 created'
  'R100 started' 'R101 started' 'R102 started' 'R103 started'
  'state 3 \(play\)'
  '\[DevTour\] no player: walking'
  'current room R102'
  'R100 released' 'R101 released' 'R103 released'
  'R100 dropped' 'R101 dropped' 'R103 dropped'
  '\[DevTour\] to area R120'
  'state 4 \(leave\)'
  'R102 released' 'R102 dropped'
  'R120 loaded' 'DMY1 held \(no file\)' 'R12b loaded' 'R12c loaded'
  'R120 created' 'R12b created' 'R12c created' 'DMY1 created'
  '\[EnemySetTable\] room 120: 1 sets loaded'
  'R120 started' 'R12b started' 'R12c started' 'DMY1 started'
  'state 3 \(play\)'
  '\[EnemySet\] room 120: set 1 armed'
  'current room R12c'
  'R120 released' 'R12b released' 'DMY1 released'
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/events" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the room log, no line matches: $want" >&2
    cat "$game/events" >&2
    exit 1
  fi
  line=$((line + found))
done
echo "the demo rooms load, start, follow the walk and the tour, and release in order"
