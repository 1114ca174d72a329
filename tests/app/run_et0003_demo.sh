#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its et0003 settings (the battle room; an
# attack object made in front of the player every 120 frames, the variants
# 8, 49, 0, 2 and 14 in turn). The log shows the mortar bomb 8 made with its landing
# marker 9, the bomb retiring the marker as it bursts and ending, then the
# beam 49 made with its line and ending; the creators' effect banks stand
# in from the core pack, so no effect of theirs goes without its bank.
# Usage: run_et0003_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-et0003-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[et0003\] variant 49 ends$'
stop_zorvane "$pid"
shown='^\[(DevEt0003|et0003)\]'
# The object's Init (its line) comes before the maker's line.
expect_in_order "$game/stderr" "$shown" \
  '^\[et0003\] variant 8: action 7$' \
  '^\[et0003\] variant 9: action 8$' \
  '^\[DevEt0003\] variant 8 made$' \
  '^\[et0003\] variant 8 retires its child \(variant 9\)$' \
  '^\[et0003\] variant 8 ends$'
expect_in_order "$game/stderr" "$shown" \
  '^\[et0003\] variant 49: action 46$' \
  '^\[DevEt0003\] variant 49 made$' \
  '^\[et0003\] variant 49: beam line made$' \
  '^\[et0003\] variant 49 ends$'
if grep -aE '^\[DevEt0003\] (the attack object was not made|DEV_ET0003 wants)|no placeholder model' "$game/stderr"; then
  echo "the attack objects were not made" >&2
  exit 1
fi
# The creators' banks stood in from the core pack, so every effect of the
# bomb, its marker and the beam found its bank.
for who in em0300 em0600; do
  if ! grep -aqE "^\[DevEt0003\] $who's effects stand in from core.dat$" "$game/stderr"; then
    echo "$who's effects did not stand in" >&2
    exit 1
  fi
done
if grep -aE 'no effect bank for EM0(100|300|400|600)' "$game/stderr"; then
  echo "an effect of the attack objects found no bank" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the mortar bomb 8 was made in front of the player with its landing marker, which it retired as it burst;"
echo "the beam 49 was made with its line and ended; their effects ran on the creators' stand-in banks"
