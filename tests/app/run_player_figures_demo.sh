#!/usr/bin/env bash
# Writes the demo game folder and runs zorvane there with the player-side
# figures' settings, one after the other: the model viewer standing the
# dressed player figure id0000 (view 0xf00, costume 0x10000 with its four
# weapon objects), the same figure in the second demo costume (view 0xf01,
# id0001: costume 0x10030 with its four wp0030 pieces) and the body form's
# figure id0400 (view 0x400). No figure is "not created".
# Usage: run_player_figures_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
demo_game "$demodata"

# stand SETTINGS VIEW LINE...: runs the viewer on SETTINGS until VIEW stands,
# then reads LINE... in order among the figure's, the view's and the room's.
stand()
{
  local settings=$1 view=$2
  shift 2
  local log="$game/stderr-$view"
  start_zorvane "$exe" "$game" "$game/$settings" "$log"
  wait_for_line "$log" "$seconds" "^\[Ra80\] view $view"
  wait_for_more_frames "$log" "$seconds" 30
  stop_zorvane "$pid"
  expect_in_order "$log" '^\[(View|Ra80|id0000)\]' "$@" "^\[View\] view $view: object " "^\[Ra80\] view $view"
  if grep -aq 'not created' "$log"; then
    echo "the view's figure was not created" >&2
    grep -a 'not created' "$log" | head -5 >&2
    exit 1
  fi
  if grep -aq '^\[id0000\] .*does not load' "$log"; then
    echo "the figure's costume did not load" >&2
    exit 1
  fi
  fail_on_sanitizer_report "$log"
}

stand demo-figures-player-settings.txt 0xf00 '^\[id0000\] costume 0x10000 weapons 4$'
stand demo-figures-outfit-settings.txt 0xf01 '^\[id0000\] costume 0x10030 weapons 4$'
stand demo-figures-body-settings.txt 0x400
echo "the viewer stands the player figure in both demo costumes with its weapons, then the body form's figure"
