#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the title's settings ("demo-title-settings.txt")
# and input of our own: pad 0's A every 100 frames from frame 60 (the first
# skips the opening movie, a later one is the start press at the attract
# picture), then the title menu's scripted menu words ("[DEV_TITLE_INPUT]":
# Down, Up, decide on item 0, then in sub-menu A, which opens on its item
# 2 while the online service answers, Down to item 0 (the cursor wraps) and
# decide). The log shows,
# in order: the title loop, the menu words taken, the new-game choice and
# the chapter start at room 0x1a0 with the difficulty screen's 2.
# Usage: run_title_menu.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
source "$(dirname "$0")/run_support.sh"
title_game "$game" "$demodata"
presses=$(pad_presses 60 1960 2 10)
{
  cat "$game/demo-title-settings.txt"
  printf '[DEV_PAD] %s\n' "$presses"
  printf '[DEV_TITLE_INPUT] 30 0 4, 60 0 8, 90 10 0, 105 0 4, 120 10 0\n'
} >"$game/title-menu-settings.txt"
start_zorvane "$exe" "$game" "$game/title-menu-settings.txt" "$game/stderr"
chapter='title: chapter 0 requested: room 1a0 entry 0 difficulty 2'
wait_for_line "$game/stderr" "$seconds" "$chapter"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '\[cR000\]|\[TitleInput\]|\[DevPad\]' \
  'R000 started' \
  'title: mode 3' \
  '\[TitleInput\] frame 30: trigger 0x0 direction 0x4' \
  '\[TitleInput\] frame 60: trigger 0x0 direction 0x8' \
  '\[TitleInput\] frame 90: trigger 0x10 direction 0x0' \
  '\[TitleInput\] frame 105: trigger 0x0 direction 0x4' \
  '\[TitleInput\] frame 120: trigger 0x10 direction 0x0' \
  'title: choice 0' \
  "$chapter"
echo "the start press opens the title menu; its menu words move, decide and start the new game at room 0x1a0"
