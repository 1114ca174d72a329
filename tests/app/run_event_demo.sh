#!/usr/bin/env bash
# Writes the demo game folder with demodata --game, adds "[DEV_EVENT] 1 30"
# to its developer settings with accessory 1 worn and runs zorvane there on the reference backend
# with ZORVANE_LOG=1: after 30 frames of play a Module plays the demo's
# event 1 from its pack. The log shows, in order, the Module reaching state
# 3, the playhead entering cut 1 at frame 60 and cut 2 at 180, the end at
# frame 240 and the Module idle again with GameFlags word 2 bit 0x40000000
# clear. The actors are bound and released (the player, actor 0, and the
# accessory display it0360, actor 1); the player takes its mark of each cut
# (x, z of the cut lines: (62, 1) in cut 1, (63, 0) in cut 2 and at the end,
# where the event leaves it). The event's effect bank is registered at the
# start and released at the end, its fade keys name the event's fade and
# cue 0 of its own bank starts with cut 1; the looks records of the prop's
# scrolling texture are reached through cut 1 and the screen-hide records
# hide the pillars of the tour room and of room 0x102 at the start of cut 2.
# The accessory displays hide while the event plays, and the one the
# player wears comes back after it.
# Usage: run_event_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[DEV_EVENT] 1 30\n' >>"$game/demo-accessory-settings.txt"
start_zorvane "$exe" "$game" "$game/demo-accessory-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '\[DevEvent\] event 01 done'
# The accessory the player wears comes back after the event.
wait_for_line "$game/stderr" "$seconds" '^\[it0360\] shown after event$'
stop_zorvane "$pid"
grep -a -E '^\[(Module|DevEvent|ObjUnit|Effect|Se|Fade|Looks|ScrHide|it0360)\]' "$game/stderr" >"$game/events" || true
expected=(
  '\[DevEvent\] event 01 started at play frame 30'
  '\[Module\] event 0:01: state 3'
  '\[ObjUnit\] event 0:01: actor 0 bound: pl0000 index 0'
  '\[ObjUnit\] event 0:01: actor 1 bound: it0360 index 0'
  '\[Effect\] bank EVENT registered under owner 3'
  '\[Fade\] fade -1 from 4 keys'
  '\[Module\] event 0:01: state 4'
  '\[Se\] cue 0 of bank ev01 started'
  '\[Looks\] record 0 \(command 0\) of actor 1 reached at cut 1 frame 0'
  '\[Module\] event 0:01: cut 1 at 60; player at \(62\.000, [-0-9.]+, 1\.000\)'
  '\[Looks\] record 11 \(command 0\) of actor 1 reached at cut 1 frame 110'
  '\[ScrHide\] record 0: hide piece 1 \(level 0\) of room 18c'
  '\[ScrHide\] record 1: hide piece 1 \(level 0\) of room 102'
  '\[Module\] event 0:01: cut 2 at 180; player at \(63\.000, [-0-9.]+, 0\.000\)'
  '\[Module\] event 0:01: ended at frame 240; player at \(63\.000, [-0-9.]+, 0\.000\)'
  '\[ObjUnit\] event 0:01: actor 0 released: pl0000 index 0'
  '\[ObjUnit\] event 0:01: actor 1 released: it0360 index 0'
  '\[Effect\] bank EVENT of owner 3 released'
  '\[Module\] event 0:01: state 0'
  '\[DevEvent\] event 01 done: GameFlags word 2 bit 0x40000000 clear'
)
expect_in_order "$game/events" . "${expected[@]}"
# Its own worker's line: in the event, not in order with the others.
if ! grep -q '^\[it0360\] hidden event' "$game/events"; then
  echo "the accessory display did not hide in the event" >&2
  cat "$game/events" >&2
  exit 1
fi
cat "$game/events"
echo "event 1 plays its three cuts over 240 frames from its pack, its actors on their marks, and gives the game back"
