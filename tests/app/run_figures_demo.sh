#!/usr/bin/env bash
# Writes the demo game folder and runs zorvane there with its figures
# settings: the model viewer on the enemies' model set standing the
# soldier's figure (view 0x500) first. The log shows the figure set up as
# an em0000 of variant 1 in its viewer pose, the view started with it and
# standing; no figure is "not created".
# Usage: run_figures_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-figures-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[Ra80\] view 0x500'
wait_for_more_frames "$game/stderr" "$seconds" 30
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(View|Ra80|id0500)\]' \
  '^\[id0500\] source em0000 variant 1 pose ra80\.dat\\em0000_000\.mot$' \
  '^\[View\] view 0x500: object 0xa0500, light 0x500, filter 0' \
  '^\[Ra80\] view 0x500'
if grep -aq 'not created' "$game/stderr"; then
  echo "the view's figure was not created" >&2
  grep -a 'not created' "$game/stderr" | head -5 >&2
  exit 1
fi
if grep -aE '^\[em0000\] .*(attack|strikes)' "$game/stderr"; then
  echo "the soldier's figure attacked" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the viewer stands the soldier's figure of view 0x500 as an em0000 of variant 1 in its pose"
