#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with em1010's duel settings (room 0x191 with only
# set 42 armed: one em1010 wearing the demo player's costume, 160 hit
# points; the scripted pad backs away, walks back up, strikes forty times,
# then fires). The log shows, in order, the set armed, em1010 placed in the
# costume with its guns, a decision, its gun sweep at the player backing
# away (15), one of its close attacks (the string, the dash or the spin), a
# hit it takes and its defeat (the hit that would take its last point); its
# pack loads. A second run (set 44 before em0030's wall, the room's intro
# on, its back jump started) reads em1010 taking to the wall behind it.
# Usage: run_duel1010_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-duel1010-settings.txt" "$game/stderr"
placed='^\[em1010\] costume 0x10000 guns wp0000$'
decide='^\[em1010\] #[0-9]+ decide: action [0-9]+$'
sweep='^\[em1010\] #[0-9]+ action 15$'
attack='^\[em1010\] #[0-9]+ action 1[2-4]$'
hit='^\[em1010\] hit taken type [0-9]+ damage [0-9]+, hit points [0-9]+$'
defeated='^\[em1010\] #[0-9]+ defeated$'
wait_for_after "$game/stderr" "$seconds" "$hit" "$defeated"
stop_zorvane "$pid"
shown='^\[(em1010|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 42 arms$' \
  '^\[EnemySet\] room 191: set 42 armed$' \
  "$placed" "$decide" "$sweep" "$attack" "$hit" "$defeated"
if grep -aE '^\[em1010\] .*(did not load|does not load|missing)' "$game/stderr"; then
  echo "em1010's costume or pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
# The wall climb: set 44's em1010 stands with its back near em0030's wall;
# the room's intro runs and its back jump (8) is started: it takes to the
# wall behind it, lands on it and stands on it.
start_zorvane "$exe" "$game" "$game/demo-duel1010-wall-settings.txt" "$game/stderr-wall"
onto='^\[em1010\] onto the wall behind it: normal [-0-9. ]+$'
onwall='^\[em1010\] #[0-9]+ on a wall$'
wait_for_after "$game/stderr-wall" "$seconds" "$onto" "$onwall"
stop_zorvane "$pid"
expect_in_order "$game/stderr-wall" '^\[(em1010|EnemySet|RoomIntro|DevObjAction)\]' \
  '^\[RoomIntro\] room 191 starts its intro$' '^\[EnemySet\] room 191: set 44 armed$' "$placed" \
  '^\[em1010\] #[0-9]+ action 8$' "$onto" '^\[em1010\] #[0-9]+ action 4$' "$onwall"
fail_on_sanitizer_report "$game/stderr-wall"
echo "set 42 alone armed; em1010 in the player's costume decided, swept its gun, attacked, was hit and beaten"
echo "set 44 in the room's intro: its back jump took it onto the wall behind it, where it stands"
