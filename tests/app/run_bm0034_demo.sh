#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its bm0034 settings (room 0x2e0 with one
# bm0034 ahead of the player's start; the player's type-399 attacks set up
# at its parts' volumes one after the other). Parts 1, 3, 2, 4, 5 and 6
# break in that order ("[bm0034] part n stage 1"), each once with its own
# effect and cue (parts 2, 4 and 6 have none), part 0 never; the pack
# loads.
# Usage: run_bm0034_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-bm0034-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[bm0034\] part 6 stage 1$'
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[bm0034\] part ' \
  '^\[bm0034\] part 1 stage 1$' \
  '^\[bm0034\] part 3 stage 1$' \
  '^\[bm0034\] part 2 stage 1$' \
  '^\[bm0034\] part 4 stage 1$' \
  '^\[bm0034\] part 5 stage 1$' \
  '^\[bm0034\] part 6 stage 1$'
# Each part's effect and cue: part 1 effect 3 cue 0, part 3 effect 4 cue
# 1, part 5 effect 0 cue 2; parts 2, 4 and 6 effects 2, 1 and 5 without a
# cue (-1).
breaks=$(grep -aE '^\[bm0034\] part [0-9]+ effect ' "$game/stderr" | awk '{print $3 ":" $5 "/" $7}' | tr '\n' ' ')
if [ "$breaks" != "1:3/0 3:4/1 2:2/-1 4:1/-1 5:0/2 6:5/-1 " ]; then
  echo "the parts' effects and cues are not the table's: $breaks" >&2
  grep -aE '^\[bm0034\]' "$game/stderr" >&2 || true
  exit 1
fi
if [ "$(grep -acE '^\[bm0034\] part [1-6] stage 1$' "$game/stderr")" != 6 ]; then
  echo "a part broke twice" >&2
  exit 1
fi
if grep -aE '^\[bm0034\] part 0 ' "$game/stderr"; then
  echo "part 0 broke" >&2
  exit 1
fi
if grep -aE 'not loaded \(0xc0034\)|does not load' "$game/stderr"; then
  echo "bm0034's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the type-399 attacks broke bm0034's parts 1, 3, 2, 4, 5 and 6 one by one, each with its effect and cue; part 0 stands"
