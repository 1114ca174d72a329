#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with ZORVANE_LOG=1 and its own settings: after the
# tour the walk crosses room 0x18c's event triggers. At x 60 event 1 plays
# from its pack through the event manager's slot (states 1, 2, 3, 4, 7) and
# the event player's Module (states 1 to 6 and 0), its cuts at 60 and 180,
# its end element 0x912 and its end at 240, the player left on its last mark
# (x 63); at x 70 the walk has gone on and soft event 0 of the room's "sev"
# plays its one cut of 60 frames. Event 1's scene prop es0009 logs its hooks
# as the event takes it and lets it go.
# Usage: run_cutscene_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[Module\] event 1:00: state 0'
stop_zorvane "$pid"
grep -a -E '^\[(Module|EventSlot|HudSystem|es0009)\]' "$game/stderr" >"$game/events" || true
expected=(
  '\[EventSlot\] 0 event 0:01: state 1'
  '\[Module\] event 0:01: state 1'
  '\[EventSlot\] 0 event 0:01: state 2'
  '\[EventSlot\] 0 event 0:01: state 3'
  '\[EventSlot\] 0 event 0:01: state 4'
  '\[EventSlot\] 0 event 0:01: state 7'
  '\[Module\] event 0:01: state 3'
  '\[es0009\] event 1 begin'
  '\[Module\] event 0:01: state 4'
  '\[Module\] event 0:01: cut 1 at 60;'
  '\[Module\] event 0:01: cut 2 at 180;'
  '\[HudSystem\] event end element 0x912'
  '\[Module\] event 0:01: ended at frame 240;'
  '\[Module\] event 0:01: state 5'
  '\[es0009\] event end'
  '\[Module\] event 0:01: state 6'
  '\[EventSlot\] 0 event 0:01: state 0'
  '\[Module\] event 0:01: state 0'
  '\[EventSlot\] [0-7] event 1:00: state 1'
  '\[EventSlot\] [0-7] event 1:00: state 7'
  '\[Module\] event 1:00: state 4'
  '\[Module\] event 1:00: ended at frame 60;'
  '\[Module\] event 1:00: state 0'
)
expect_in_order "$game/events" . "${expected[@]}"
# Event 1 puts the player on its marks and leaves it on the last one (x 63);
# the walk goes on from there to the soft event's trigger.
x1=$(grep -a -E '^\[Module\] event 0:01: ended' "$game/events" | sed -n 's/.*player at (\([-0-9.]*\),.*/\1/p')
x2=$(grep -a -E '^\[Module\] event 1:00: ended' "$game/events" | sed -n 's/.*player at (\([-0-9.]*\),.*/\1/p')
if ! awk -v a="$x1" -v b="$x2" 'BEGIN { exit !(a == 63 && b >= 70 && b <= 72.5) }'; then
  echo "event 1 left the player at x $x1 (wanted its mark, 63), the soft event at x $x2 (wanted 70-72)" >&2
  cat "$game/events" >&2
  exit 1
fi
cat "$game/events"
echo "room 0x18c's triggers play event 1 (the player left on its mark at x $x1) and soft event 0 at x $x2"
