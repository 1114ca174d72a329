#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its rocks settings (the families' room with no
# set armed; a rock gm000b made over the player every 120 frames). The log
# shows the rocks made one after another, one rolling off on a heading, and
# a rock breaking as it meets the player. Their packs load. Then, with the
# strike settings (rocks dropped 1 unit over the ground 2.5 ahead), a strike
# breaks a rock, its coin it0002 is dropped and the player picks it up.
# Last, with the wall settings (rocks dropped beside the far wall), a rolling
# rock bounces off the wall.
# Usage: run_rocks_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-rocks-settings.txt" "$game/stderr"
# Four rocks in ten roll: within twenty rocks one rolls but for a draw of
# 0.6 ^ 20 (rocks keep coming until it does or the time is up).
wait_for_count "$game/stderr" "$seconds" '^\[gm000b\] rolling$' 1
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(DevRocks|gm000b)\]' \
  '^\[DevRocks\] rock 1$' \
  '^\[gm000b\] broken at ' \
  '^\[DevRocks\] rock 2$'
grep -aqE '^\[gm000b\] rolling$' "$game/stderr" || { echo "no rock rolled" >&2; exit 1; }
if grep -aE '^\[DevPad\] DEV_PAD wants' "$game/stderr"; then
  echo "the scripted pad was refused" >&2
  exit 1
fi
if grep -aE 'rock was not made|not loaded \(0x5000b\)' "$game/stderr"; then
  echo "the rock's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"

start_zorvane "$exe" "$game" "$game/demo-rocks-strike-settings.txt" "$game/strike"
wait_for_line "$game/strike" "$seconds" '^\[item\] 0x90002 collected'
stop_zorvane "$pid"
if grep -aE '^\[item\] 0x90002: no model|^\[it0002\] drop not made' "$game/strike"; then
  echo "the coin was not made" >&2
  exit 1
fi
expect_in_order "$game/strike" '^\[(DevRocks|gm000b|it0002|item)\]' \
  '^\[it0002\] dropped at ' \
  '^\[gm000b\] broken by player$' \
  '^\[item\] 0x90002 collected'
fail_on_sanitizer_report "$game/strike"

start_zorvane "$exe" "$game" "$game/demo-rocks-wall-settings.txt" "$game/wall"
wait_for_line "$game/wall" "$seconds" '^\[gm000b\] bounce$'
stop_zorvane "$pid"
expect_in_order "$game/wall" '^\[gm000b\] (rolling|bounce)$' \
  '^\[gm000b\] rolling$' \
  '^\[gm000b\] bounce$'
fail_on_sanitizer_report "$game/wall"
echo "rocks fell over the player one after another, one rolled off and one broke as it met the player;"
echo "a strike broke a rock dropped low ahead, its coin fell and the player picked it up;"
echo "beside the far wall a rolling rock bounced off it"
