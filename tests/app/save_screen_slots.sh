#!/usr/bin/env bash
# Two runs of zorvane on the demo game folder with one temporary data home
# (XDG_DATA_HOME), on the reference backend with ZORVANE_LOG=1. Run 1 saves
# chapter slot 0 after 60 frames of play. Run 2 opens the save menu with
# "[DEV_SCREEN] b0000100": it lists all 30 slots, slot 0 used with its play
# time and count, the other 29 empty. Run 3 opens it again with a scripted
# input: decide on the demo's message window, then on slot 0 asks the overwrite question (message 0x10000004),
# yes (left, decide) writes "data00" again. Each run ends as soon as its line
# is in the log, or when the program ends or stalls (STALL seconds).
# Usage: save_screen_slots.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
game=$work/game home=$work/home
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cd "$game"

run_shown='^\[(DevSave|DevSaveMenu|DevScreen|HudSystem)\]'
. "$here/save_runs.sh"

run 1 '[DEV_SAVE] 60 0\n' '^\[DevSave\] saved slot 00'
run 2 '[DEV_SCREEN] b0000100\n' '^\[DevSaveMenu\] [0-9]+ slots listed'
grep -aqE '^\[DevSaveMenu\] slot 00: chapter cell [0-9]+, [0-9]{2}:[0-9]{2}:[0-9]{2}, count [0-9]+$' "$work/log2" ||
  { echo "run 2 did not list slot 0 with its values" >&2; exit 1; }
grep -aqx '\[DevSaveMenu\] 30 slots listed, 1 used' "$work/log2" || { echo "run 2 did not list 29 empty slots" >&2; exit 1; }
grep -a -E '^\[DevSaveMenu\]' "$work/log2"
first=$(find "$home" -name data00 -type f)
[ -n "$first" ] || { echo "no data00 after run 1" >&2; exit 1; }
before=$(cksum <"$first")
# Decide first on the demo's own message window ("[DEV_WINDOW] 1"); the
# last step, no bits, marks the time the write has had.
run 3 '[DEV_SCREEN] b0000100\n[DEV_SAVE_INPUT] 10 10 0, 150 10 0, 190 0 1, 200 10 0, 500 0 0\n' '^\[SaveInput\] frame 500:'
expect_line()
{
  grep -aqE "$1" "$work/log3" || { echo "run 3: no line matches: $1" >&2; grep -aE "$run_shown|SaveInput" "$work/log3" >&2; exit 1; }
}
expect_line '^\[SaveInput\] frame 150: trigger 0x10'
expect_line '^\[HudSystem\] message window 10000004 opened'
[ "$(cksum <"$first")" != "$before" ] || { echo "run 3 did not write data00 again" >&2; exit 1; }
