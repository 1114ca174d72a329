#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm0582 settings (room 0x2c0 with the
# sliding door ahead of the player's start and the pot gm7f02 beyond it; a
# pad that walks the player through the door, strikes the pot and walks
# some 20 units back). The log shows, in order, the door opening, open,
# closing and closed, and the pot broken with its payout, then back; the
# door opens once, the pot breaks once, and both packs load.
# Usage: run_door_pot_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm0582-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm7f02\] back$' 1
wait_for_count "$game/stderr" "$seconds" '^\[gm0582\] closed$' 1
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[gm0582\]' \
  '^\[gm0582\] opening$' \
  '^\[gm0582\] open$' \
  '^\[gm0582\] closing$' \
  '^\[gm0582\] closed$'
expect_in_order "$game/stderr" '^\[gm7f02\]' \
  '^\[gm7f02\] broken drop 1900$' \
  '^\[gm7f02\] back$'
for line in '^\[gm0582\] open$' '^\[gm7f02\] broken drop 1900$'; do
  if [ "$(grep -acE "$line" "$game/stderr")" != 1 ]; then
    echo "not once: $line" >&2
    grep -aE '^\[(gm0582|gm7f02)\]' "$game/stderr" >&2 || true
    exit 1
  fi
done
if grep -aE 'not loaded \(0x50582\)|not loaded \(0x57f02\)' "$game/stderr"; then
  echo "the door's or the pot's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the door slid open for the player and shut behind; the pot broke with its payout and came back once the player was away"
