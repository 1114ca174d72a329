#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm012f settings (room 0x220 with the swing
# door front right of the player's start, a pad that walks the player up to
# it, strikes and walks back). The log shows, in order, the door set up
# idle, the player's door action offered as it comes near, the swing a
# strike starts with its burst cue, the door open, the closing cue and its
# closing once the player is 8 units off, the shut cue and the door idle
# again; it swings once, each cue plays once, and its pack loads.
# Usage: run_gm012f_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm012f-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm012f\] idle$' 2
stop_zorvane "$pid"
shown='^\[(gm012f|DevPad)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[gm012f\] idle$' \
  '^\[gm012f\] offer$' \
  '^\[gm012f\] swing$' \
  '^\[gm012f\] cue 0$' \
  '^\[gm012f\] open$' \
  '^\[gm012f\] cue 2$' \
  '^\[gm012f\] closing$' \
  '^\[gm012f\] cue 1$' \
  '^\[gm012f\] idle$'
if [ "$(grep -acE '^\[gm012f\] swing$' "$game/stderr")" != 1 ]; then
  echo "the door did not swing once" >&2
  grep -aE "$shown" "$game/stderr" >&2 || true
  exit 1
fi
for cue in 0 1 2; do
  if [ "$(grep -acE "^\[gm012f\] cue $cue\$" "$game/stderr")" != 1 ]; then
    echo "the door's cue $cue did not play once" >&2
    grep -aE "$shown" "$game/stderr" >&2 || true
    exit 1
  fi
done
if grep -aE '^\[(gm012f|ObjFileManager)\] .*(does not load|not loaded \(0x5012f\))' "$game/stderr"; then
  echo "the door's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the door was offered, swung open on a strike with its cues, waited and closed once the player walked off"
