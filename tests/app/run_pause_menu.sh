#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with a scripted pad: the menu key (Tab, the pad's
# back) at frame 120. The demo's screen pack holds no tab bar timeline, so
# the pause menu says so once and finishes at once; the menu flow closes
# it and the game goes on.
# Usage: run_pause_menu.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_PAD] 120 1 200 0 0\n' >"$game/pause-menu-settings.txt"
start_zorvane "$exe" "$game" "$game/pause-menu-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[MenuFlow\] menu closed'
stop_zorvane "$pid"
expected=(
  '\[MenuFlow\] menu opened: element'
  '\[cHudPauseMenu\] no tab bar timeline: the menu finishes at once'
  '\[MenuFlow\] menu closed'
)
expect_in_order "$game/stderr" '\[(MenuFlow|cHudPauseMenu|DevPad)\]' "${expected[@]}"
if [ "$(grep -ac 'no tab bar timeline' "$game/stderr")" -ne 1 ]; then
  echo "the missing timeline was not said exactly once" >&2
  exit 1
fi
echo "the menu key opens the pause menu, which finishes at once without its timelines"
