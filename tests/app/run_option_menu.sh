#!/usr/bin/env bash
# The option menu in the demo game folder, opened with "[DEV_OPTIONS] 1"
# and driven by a scripted pad, run twice with one temporary data home.
# First run: down twice to the camera entry, decide, down to row 1, decide,
# left (bit 30 set), decide, back (the save question), left to "yes",
# decide: the camera word goes from 0xa0000000 to 0xe0000000 and
# "system_data" is written. Second run, no pad: the menu reads 0xe0000000.
# Third, an empty game folder: the menu opens but has no layouts and never
# becomes ready.
# Usage: run_option_menu.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1

# run FOLDER SETTINGS LOG UNTIL [FILE]: zorvane until a log line matches
# UNTIL and FILE (when given) is not empty, then ten frames more, or until
# the program ends or stalls.
run() {
  local folder=$1 settings=$2 log=$3 until=$4 file=${5:-}
  (
    cd "$folder"
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" \
      ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$settings"
    exec "$exe" 2>"$log"
  ) &
  local pid=$!
  shown_and_written() { log_has "$log" "$until" && { [ -z "$file" ] || [ -s "$file" ]; }; }
  if wait_progress "$seconds" "$log" shown_and_written; then
    wait_for_more_frames "$log" "$seconds" 10 || true
  fi
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
}

# expect LOG LINES...: each line matched in order.
expect() {
  local log=$1 line=0 found
  shift
  for want in "$@"; do
    found=$(tail -n +"$((line + 1))" "$log" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
    if [ -z "$found" ]; then
      echo "after line $line of $log, no line matches: $want" >&2
      grep -a '\[DevOptions\]\|\[DevPad\]\|\[MenuPage\]' "$log" | tail -20 >&2
      exit 1
    fi
    line=$((line + found))
  done
}

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_OPTIONS] 1\n[DEV_PAD] 120 1 4 0 0, 130 1 4 0 0, 140 1 10 0 0, 200 1 4 0 0, 220 1 10 0 0, 240 1 1 0 0, 260 1 10 0 0, 300 1 20 0 0, 380 1 1 0 0, 400 1 10 0 0\n' >"$game/options-first.txt"
run "$game" "$game/options-first.txt" "$game/first.log" 'camera word 0xe0000000' "$game/Zorvanela/save/system_data"
expect "$game/first.log" \
  '\[DevOptions\] option menu opened' \
  '\[DevOptions\] option menu ready: 6 entries' \
  '\[DevOptions\] camera word 0xa0000000' \
  '\[DevOptions\] entry 2: page 0x60300812' \
  '\[DevOptions\] camera word 0xe0000000'
[ -s "$game/Zorvanela/save/system_data" ] || { echo "no system_data written" >&2; exit 1; }

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_OPTIONS] 1\n' >"$game/options-second.txt"
run "$game" "$game/options-second.txt" "$game/second.log" 'camera word'
expect "$game/second.log" '\[DevOptions\] option menu ready: 6 entries' '\[DevOptions\] camera word 0xe0000000'

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_OPTIONS] 1\n' >"$empty/options.txt"
# 600 frames: set-up would have ended long before.
expect_nothing_on_empty "$exe" "$empty" "$empty/options.txt" "$empty/empty.log" "$seconds" 'option menu ready' \
  "the option menu became ready without its layouts"
grep -aq 'option menu opened' "$empty/empty.log" || { echo "the option menu was not opened on the empty folder" >&2; exit 1; }
echo "the camera page's bit 30 was saved with the system data and read by the next run; an empty folder keeps the menu closed"
