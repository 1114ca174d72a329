#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with settings of our own: the demo's start in area
# 0x100, a tour to the chapter menu room 0xa10 after 60 frames, and
# "[DEV_MENU_CHOICES] 2 30 0 300" for the menu's stand-in: save, then start
# the chapter. The log shows, in order: the room's banner load, the save
# choice with its held fade, the save dialog and the fades back, the start
# choice and the chapter start of chapter 0's row (room 0x1a0, entry 0),
# which the scene then enters.
# Usage: run_menu_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_TOUR] a10\n[DEV_TOUR_FRAMES] 60\n[DEV_MENU_CHOICES] 2 30 0 300\n' \
  >"$game/menu-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/menu-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  grep -aq '\[StageFlow\] R1a0 started' "$game/stderr" && break
  kill -0 "$pid" 2>/dev/null || break
done
stop_zorvane "$pid"
expected=(
  '\[StageFlow\] Ra10 loaded'
  '\[Ra10\] banner layout 0x70110000'
  '\[Ra10\] chapter menu: chapter 0'
  '\[UiStandIn\] open 0x70100000'
  '\[Ra10\] menu choice 2'
  '\[MenuFade\] to black over 15 frames, held'
  '\[MenuFade\] in over 15 frames'
  '\[UiStandIn\] open 0xb0000000'
  '\[MenuFade\] to black over 18 frames'
  '\[UiStandIn\] close 0xb0000000'
  '\[Ra10\] menu choice 0'
  '\[Ra10\] chapter start 0: room 1a0 entry 0'
  '\[StageFlow\] Ra10 released'
  '\[StageFlow\] R1a0 started'
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the log, no line matches: $want" >&2
    grep -a '\[Ra10\]\|\[MenuFade\]\|\[UiStandIn\]\|\[StageFlow\]' "$game/stderr" | tail -40 >&2
    exit 1
  fi
  line=$((line + found))
done
echo "the chapter menu saves, then starts chapter 0 at room 0x1a0"
