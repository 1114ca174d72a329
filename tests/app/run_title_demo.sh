#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend, started at the title (room 0) with settings of our
# own: "[DEV_TITLE_CHOICES] 0 N" makes the title menu choose a new
# game once it has waited N frames for the start press; "[DEV_LOGO_SKIP] 1"
# leaves out the boot's logos, so the movie's frames come while the log
# still shows the draws. The log shows, in
# order: movie 3 of the folder's movie table played, the title loop, the
# attract movie 4 after the idle count, the new-game choice and the chapter
# start at room 0x1a0, entry 0, with the difficulty screen's 2.
# Usage: run_title_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
[ -f "$game/data/MovieList.mld" ] || { echo "no movie table: the codec library cannot encode" >&2; exit 77; }
printf '[DEV_TITLE_CHOICES] 0 900\n[DEV_LOGO_SKIP] 1\n' >"$game/title-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/title-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
chapter='title: chapter 0 requested: room 1a0 entry 0 difficulty 2'
wait_progress "$seconds" "$game/stderr" grep -aq "$chapter" "$game/stderr" || true
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expected=(
  '\[AppInit\] developer settings .*: 2 items'
  'R000 started'
  'title: movie 3 handle [1-9]'
  'tex0 "movie Y[01]"'
  'title: mode 3'
  'title: mode 0'
  'title: movie 4 handle [1-9]'
  'title: mode 3'
  'title: choice 0'
  "$chapter"
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the log, no line matches: $want" >&2
    grep -a '\[cR000\]\|\[UiStandIn\]' "$game/stderr" | tail -40 >&2
    exit 1
  fi
  line=$((line + found))
done
echo "movie 3 plays at the first title, the loop idles into movie 4, and the new game starts room 0x1a0"
