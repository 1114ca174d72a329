#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with settings of our own: the demo's start in area
# 0x100, a tour to the chapter menu room 0xa10 after 60 frames, and
# "[DEV_MENU_CHOICES] 2 30 0 300" for the menu screen's choices: save, then start
# the chapter, and "[DEV_SAVE_INPUT]" for the save dialog's: decide on slot 0
# once it is listed, yes to the question (left, decide), and a cancel. The
# log shows, in order: the room's banner load, the save choice with its held
# fade, the save dialog's slot list, the question of an empty slot, the
# cancel and the fades back with a save written, the start choice and the
# chapter start of chapter 0's row (room 0x1a0, entry 0), which the scene
# then enters; slot 0's file "data00" is in the save folder.
# Usage: run_menu_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_TOUR] a10\n[DEV_TOUR_FRAMES] 60\n[DEV_MENU_CHOICES] 2 30 0 300\n[DEV_SAVE_INPUT] 150 10 0, 190 0 1, 200 10 0, 700 20 0\n' \
  >"$game/menu-settings.txt"
start_zorvane "$exe" "$game" "$game/menu-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[StageFlow\] R1a0 started'
stop_zorvane "$pid"
expected=(
  '\[StageFlow\] Ra10 loaded'
  '\[Ra10\] banner layout 0x70110000'
  '\[Ra10\] chapter menu: chapter 0'
  '\[ChapterMenu\] screen 0x70100000 opened'
  '\[ChapterMenu\] scripted choice 2'
  '\[Ra10\] menu choice 2'
  '\[MenuFade\] to black over 15 frames, held'
  '\[MenuFade\] in over 15 frames'
  '\[SaveDialog\] opened: slot list shown'
  '\[HudSystem\] message window 10000003 opened'
  '\[SaveInput\] frame 700: trigger 0x20'
  '\[SaveDialog\] left in state 2'
  '\[MenuFade\] to black over 18 frames'
  '\[SaveDialog\] closed: saved'
  '\[Ra10\] menu choice 0'
  '\[Ra10\] chapter start 0: room 1a0 entry 0'
  '\[StageFlow\] Ra10 released'
  '\[StageFlow\] R1a0 started'
)
expect_in_order "$game/stderr" '\[(Ra10|MenuFade|SaveDialog|SaveInput|HudSystem|StageFlow|ChapterMenu)\]' "${expected[@]}"
if [ -z "$(find "$game" -name data00 -type f)" ]; then
  echo "no data00 in the save folder" >&2
  exit 1
fi
echo "the chapter menu saves slot 0, then starts chapter 0 at room 0x1a0"
