#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# on the reference backend with ZORVANE_LOG=1 and a list settings file:
# "[DEV_LIST] 10" opens the fixture list of 10 rows with 5 visible once
# play begins, and the scripted pad presses down six times, up once and
# then decide. The log shows the list opened at row 0, the cursor moving
# down alone until it nears the middle, then the rows scrolling under it
# (the first visible row following), one move back up and the list
# closed. On an empty game folder the list has no layout (and play never
# begins): it is not opened and the program runs on.
# Usage: run_list_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
pad='30 2 4 0 0, 42 2 4 0 0, 54 2 4 0 0, 66 2 4 0 0, 78 2 4 0 0, 90 2 4 0 0, 102 2 8 0 0, 130 2 10 0 0'
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_LIST] 10\n[DEV_PAD] %s\n' "$pad" >"$game/list-settings.txt"
cp "$game/list-settings.txt" "$empty/list-settings.txt"
start_zorvane "$exe" "$game" "$game/list-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevList\] list closed$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevList|DevPad' \
  '^\[DevList\] list of 10 rows opened$' \
  '^\[DevList\] cursor 0, top 0$' \
  '^\[DevList\] cursor 1, top 0$' \
  '^\[DevList\] cursor 2, top 0$' \
  '^\[DevList\] cursor 3, top 1$' \
  '^\[DevList\] cursor 4, top 2$' \
  '^\[DevList\] cursor 5, top 3$' \
  '^\[DevList\] cursor 6, top 4$' \
  '^\[DevList\] cursor 5, top 3$' \
  '^\[DevList\] list closed$'
if [ "$(grep -ac '^\[DevList\] cursor' "$game/stderr")" -ne 8 ]; then
  echo "not one line for each of the seven moves and the start" >&2
  grep -a 'DevList' "$game/stderr" >&2
  exit 1
fi
# The empty folder: no layout and no room, no list, and the program still
# runs (the demo model).
expect_nothing_on_empty "$exe" "$empty" "$empty/list-settings.txt" "$empty/stderr" "$seconds" \
  '^\[DevList\] (list of 10 rows opened|cursor)' "a list opened"
echo "the fixture list opens with 10 rows, scrolls under the cursor both ways and closes on decide; without its layout it is not made"
