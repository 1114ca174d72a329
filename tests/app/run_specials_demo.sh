#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its specials settings (the battle room, the
# special props' packs preloaded, a full gauge, "[DEV_SPECIALS] 3 6 20").
# The log shows the player's prop pools made once the packs are in, then
# the player's kinds 3, 6 and 20 started in turn at the nearest soldier
# (an et0062, an et0063 and an et0064), and the et0064's strike 0 landing
# on the soldier; no prop goes without its model.
# Usage: run_specials_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-specials-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[et0064\] start kind 0 hit em0000$'
stop_zorvane "$pid"
shown='^\[(DevSpecials|et006[234])\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevSpecials\] the player'"'"'s prop pools made$' \
  '^\[DevSpecials\] kind 3 at 0x20000: started$' \
  '^\[DevSpecials\] kind 6 at 0x20000: started$' \
  '^\[DevSpecials\] kind 20 at 0x20000: started$' \
  '^\[et0064\] start kind 0 hit em0000$'
if grep -aqE '^\[et006[234]\] .* holds no model' "$game/stderr"; then
  echo "a special prop was not made" >&2
  exit 1
fi
echo "the player's special props et0062, et0063 and et0064 start at the nearest soldier and the et0064 strikes it"
