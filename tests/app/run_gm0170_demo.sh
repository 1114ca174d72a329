#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm0170 settings (room 0x220, a pad that
# walks the player up to the one-way door, strikes it open, walks on
# through the doorway and round its side back in front). The log shows, in
# order, the door set up idle, its swing with its burst cue, open, its
# closing cue and closing behind the player, idle, blocked (passed through)
# and unblocked once the player stands in front again; it swings once and
# stays shut while blocked.
# Usage: run_gm0170_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm0170-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[gm0170\] unblocked$'
stop_zorvane "$pid"
shown='^\[(gm0170|DevPad)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[gm0170\] idle$' \
  '^\[gm0170\] swing$' \
  '^\[gm0170\] cue 3$' \
  '^\[gm0170\] open$' \
  '^\[gm0170\] cue 4$' \
  '^\[gm0170\] closing$' \
  '^\[gm0170\] idle$' \
  '^\[gm0170\] blocked$' \
  '^\[gm0170\] unblocked$'
for line in swing blocked unblocked; do
  if [ "$(grep -acE "^\[gm0170\] $line\$" "$game/stderr")" != 1 ]; then
    echo "the door's '$line' was not logged once" >&2
    grep -aE "$shown" "$game/stderr" >&2 || true
    exit 1
  fi
done
if grep -aE '^\[(gm0170|ObjFileManager)\] .*(does not load|not loaded \(0x50170\))' "$game/stderr"; then
  echo "the door's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the one-way door swung open, closed behind the player and stayed shut until the player stood in front"
