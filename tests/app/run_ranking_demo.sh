#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with settings of our own: the demo's start in area
# 0x100, a tour to the chapter menu room 0xa10 after 60 frames,
# "[DEV_MENU_CHOICES] 7 30 0 300" for the menu screen's choices (the ranking
# browser, then the chapter's start), "[DEV_RANKING_TEST] 1" for the
# ranking's test generator and "[DEV_RANKING_INPUT]" for the browser's menu
# input: decide on the filter page, the kind switch twice, back twice. The
# log shows, in order: the browser's filter page, the page around the
# user's rank (100 rows of the board's 1502), the range from the top (the
# user's row and 100 more), the friends (the user's row and 22), the filter
# page again, the browser's end, the fades back to the menu and the
# chapter's start, which the scene then enters. With the same settings on an
# empty game folder no browser opens and the program runs on.
# Usage: run_ranking_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_TOUR] a10\n[DEV_TOUR_FRAMES] 60\n[DEV_MENU_CHOICES] 7 30 0 300\n[DEV_RANKING_TEST] 1\n[DEV_RANKING_INPUT] 20 10 0, 60 40 0, 100 40 0, 140 20 0, 160 20 0\n' \
  >"$game/ranking-settings.txt"
start_zorvane "$exe" "$game" "$game/ranking-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[StageFlow\] R1a0 started'
stop_zorvane "$pid"
expected=(
  '\[StageFlow\] Ra10 loaded'
  '\[Ra10\] menu choice 7'
  '\[Ra10\] action 8'
  '\[MenuFade\] to black over 15 frames, held'
  '\[RankingPanel\] state 1 -> 11'
  '\[MenuFade\] in over 15 frames'
  '\[RankingInput\] frame 20: trigger 0x10'
  '\[RankingPanel\] state 20 -> 21: kind 1, first row 0, 100 rows of 1502'
  '\[RankingInput\] frame 60: trigger 0x40'
  '\[RankingPanel\] state 20 -> 21: kind 0, first row 0, 101 rows of 1502'
  '\[RankingInput\] frame 100: trigger 0x40'
  '\[RankingPanel\] state 20 -> 21: kind 2, first row 0, 23 rows of'
  '\[RankingPanel\] state 21 -> 11'
  '\[RankingPanel\] state 11 -> 100'
  '\[MenuFade\] to black over 18 frames'
  '\[Ra10\] action 0'
  '\[Ra10\] menu choice 0'
  '\[Ra10\] chapter start 0: room 1a0 entry 0'
  '\[StageFlow\] R1a0 started'
)
expect_in_order "$game/stderr" '\[(Ra10|MenuFade|RankingPanel|RankingInput|StageFlow)\]' "${expected[@]}"
cp "$game/ranking-settings.txt" "$empty/ranking-settings.txt"
expect_nothing_on_empty "$exe" "$empty" "$empty/ranking-settings.txt" "$empty/stderr" "$seconds" \
  '^\[RankingPanel\] state' "the ranking browser opened"
echo "the chapter menu's ranking browser lists the test boards and backs out to the menu; on an empty folder none opens"
