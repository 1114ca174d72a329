#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with a scripted pad: the stick held forward (the
# player walks), the menu key (Tab, the pad's back) at frame 120 and again
# at frame 200. The log shows the pause menu opened with the player's
# position, its equipment tab shown, the second press finishing it (30
# frames have passed) and the flow closing it with the player where it
# stood: the room stood still for the 80 frames (it may take the one frame
# between the menu's finish and its close). Then the same folder with a
# scripted keyboard: Tab opens the menu, Q walks the tabs back to tab 3
# (return) and Enter there closes it. Then the folder without its screen
# timelines: the menu says once that it has no tab bar and finishes at
# once, and the program runs on. Then an empty game folder: no player, so
# the menu key opens nothing and the program runs on.
# Usage: run_pause_menu.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_PAD] 0 400 0 0 1, 120 1 200 0 0, 200 1 200 0 0\n' \
  >"$game/pause-menu-settings.txt"
start_zorvane "$exe" "$game" "$game/pause-menu-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[MenuFlow\] menu closed'
stop_zorvane "$pid"
expected=(
  '\[MenuFlow\] paused: player at '
  '\[MenuFlow\] menu opened: element'
  '\[cHudPauseMenu\] shown: tab 0, state 5'
  '\[cHudPauseMenu\] finished$'
  '\[MenuFlow\] resumed: player at '
  '\[MenuFlow\] menu closed'
)
expect_in_order "$game/stderr" '\[(MenuFlow|cHudPauseMenu|DevPad)\]' "${expected[@]}"
paused=$(grep -a -m1 '\[MenuFlow\] paused: player at ' "$game/stderr" | sed 's/.*player at //')
resumed=$(grep -a -m1 '\[MenuFlow\] resumed: player at ' "$game/stderr" | sed 's/.*player at //')
# Walking on for the 80 frames would have taken it metres further.
if ! awk -v a="$paused" -v b="$resumed" 'BEGIN {
  split(a, p, " "); split(b, q, " ");
  d = 0; for (i = 1; i <= 3; ++i) d += (p[i] - q[i]) ^ 2;
  exit (d < 0.25) ? 0 : 1 }'; then
  echo "the player moved while the pause menu was open: $paused, then $resumed" >&2
  exit 1
fi

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_KEYS] 120 1 9, 170 1 81, 190 1 10\n' >"$game/pause-keys.txt"
start_zorvane "$exe" "$game" "$game/pause-keys.txt" "$game/keys.log"
wait_for_line "$game/keys.log" "$seconds" '\[MenuFlow\] menu closed'
stop_zorvane "$pid"
expect_in_order "$game/keys.log" '\[(MenuFlow|cHudPauseMenu|DevPad)\]' \
  '\[MenuFlow\] menu opened: element' '\[cHudPauseMenu\] shown: tab 0, state 5' '\[cHudPauseMenu\] tab 3$' \
  '\[cHudPauseMenu\] finished$' '\[MenuFlow\] menu closed'

rm -f "$game/data/hudtl.dat"
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_KEYS] 120 1 9\n' >"$game/pause-bare.txt"
start_zorvane "$exe" "$game" "$game/pause-bare.txt" "$game/bare.log"
wait_for_line "$game/bare.log" "$seconds" '\[MenuFlow\] menu closed'
if ! kill -0 "$pid" 2>/dev/null; then
  echo "zorvane ended in the folder without screen timelines" >&2
  exit 1
fi
stop_zorvane "$pid"
expect_in_order "$game/bare.log" '\[(MenuFlow|cHudPauseMenu|DevPad)\]' \
  '\[MenuFlow\] menu opened: element' '\[cHudPauseMenu\] no tab bar timeline: the menu finishes at once' \
  '\[MenuFlow\] menu closed'
said=$(grep -ac '\[cHudPauseMenu\] no tab bar timeline' "$game/bare.log" || true)
if [ "$said" != 1 ]; then
  echo "the missing tab bar was said $said times, not once" >&2
  exit 1
fi

printf '[DEV_PAD] 120 1 200 0 0\n' >"$empty/pause-menu-settings.txt"
expect_nothing_on_empty "$exe" "$empty" "$empty/pause-menu-settings.txt" "$empty/stderr" "$seconds" \
  '\[MenuFlow\] menu opened' "the pause menu opened without a player"
echo "the menu key held the room still at $paused under the pause menu and a second press closed it;" \
  "the keyboard walked its tabs and closed it; without screen timelines it finished at once"
