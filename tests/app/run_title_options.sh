#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the title's settings ("demo-title-settings.txt")
# and input of our own: no logos, the scripted choice of the title menu's
# item 1 (result 3, the options) once it has waited 30 frames for the start
# press, and pad 0's B every 100 frames from frame 60 (the first skips the
# opening movie, the first once the option menu is set up leaves it). The
# log shows, in order: the options choice, the option menu opened, set up
# and closed, then the title loop again.
# Usage: run_title_options.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
source "$(dirname "$0")/run_support.sh"
title_game "$game" "$demodata"
presses=$(pad_presses 60 6060 2 20)
{
  cat "$game/demo-title-settings.txt"
  printf '[DEV_LOGO_SKIP] 1\n[DEV_TITLE_CHOICES] 3 30\n[DEV_PAD] %s\n' "$presses"
} >"$game/title-options-settings.txt"
start_zorvane "$exe" "$game" "$game/title-options-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '\[TitleOptions\] option menu closed' 'title: mode 3'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '\[cR000\]|\[TitleOptions\]' \
  'R000 started' \
  'title: mode 3' \
  'title: choice 3' \
  '\[TitleOptions\] option menu opened' \
  '\[TitleOptions\] option menu ready' \
  '\[TitleOptions\] option menu closed' \
  'title: mode 3'
echo "the title's options open the option menu; its back press closes it and the title loop goes on"
