#!/usr/bin/env bash
# Writes the demo game folder with the carrier rifleman's room over it
# (demodata --game, then --gm0510-room) and runs zorvane there on the
# reference backend with the room's settings: room 0x2d0 places one gm0510
# ten ahead of the player, on no carrier; it fires at the player (et0002
# shots), and the strike that follows kills it where it stands: it
# collapses (action 1), burns into its burst (action 3, a currency drop)
# and retires.
# Usage: run_gm0510_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
fixture_game "$demodata" --gm0510-room
shown='^\[(gm0510|DevAttack|DevPreload|et0002)\]'
run_expecting "$exe" "$game/demo-gm0510-settings.txt" "$game/stderr" "$seconds" "$shown" \
  '^\[gm0510\] fire$' \
  '^\[et0002\] type 0 bursts on 0x10000$' \
  '^\[gm0510\] action 1$' \
  '^\[gm0510\] action 3$' \
  '^\[gm0510\] retired$'
echo "the rifleman fired, collapsed, burst and retired"
