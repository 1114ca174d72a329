#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its duel settings (room 0x191 with only set 41
# armed: one em1003, variant 1 at level 1, 13.5 units ahead to the left;
# the scripted pad strikes thirty times once the double has walked up,
# backs away locked on and fires). The log shows, in order, the set armed,
# the double made, its walk toward the player (action 1) and one of its
# ground strings (13-15); its packs load. Later the developer action key
# sets it to its summoned strike of kind 1 (30): its copy et0083 (em1003's
# et007a) is made at the player and starts. Strikes land on the double
# (whether it counters, action 9, is its own dice over the few that land:
# its unit tests read the counter; a run at difficulty 3, where it counts
# three of four, reads the counter after two strikes taken). The run with the duel's end
# settings reads, in order: placed, the walk, the barrage (23), the
# knock-down (46), the developer hit that leaves 1 hit point while it is
# down, the get-up (49), the lethal strike, the death (65), the defeated
# word and the currency. The knock-down run reads, in order: placed, the
# walk, the barrage, the player's type-35 strike at the double's place, the
# hit it takes, the knock-down (46) and the get-up (49), no action set.
# The deflection run reads, in order: placed, the walk, the deflection (10)
# and the deflected pistol shot ending after its hit.
# Usage: run_duel_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-duel-settings.txt" "$game/stderr"
made='^\[em1000\] 0x21003 level 1 hp 10000 gauge 2$'
walk='^\[em1000\] #[0-9]+ action 1$'
string='^\[em1000\] #[0-9]+ action 1[3-5]$'
summon='^\[DevObjAction\] frame [0-9]+: 21003 action 30$'
started='^\[et0083\] start kind 1$'
hit='^\[em1000\] hit type [0-9]+ damage [0-9]+, hit points [0-9]+$'
wait_for_after "$game/stderr" "$seconds" "$walk" "$string"
wait_for_after "$game/stderr" "$seconds" "$summon" "$started"
wait_for_after "$game/stderr" "$seconds" "$started" "$hit"
stop_zorvane "$pid"
shown='^\[(em1000|EnemySet|DevEnemySet|DevPad)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 41 arms$' \
  '^\[EnemySet\] room 191: set 41 armed$' \
  "$made" "$walk" "$string"
expect_in_order "$game/stderr" '^\[(DevObjAction|em1000\] (#[0-9]+ action 30|strike)|et0083)' \
  "$summon" '^\[em1000\] #[0-9]+ action 30$' '^\[em1000\] strike et0083 kind 1 at the player$' "$started"
if grep -aE '^\[(em1000|em100e|em100f|et0083)\] .*(does not load|not registered|is missing)|no load area|not loaded \(0x60083\)' "$game/stderr"; then
  echo "a pack of the double or its holders does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
# The counter: at difficulty 3 the double counts three of four strikes that
# land toward its counter; the first two counted are taken, the third is
# countered (action 9) after the walk.
start_zorvane "$exe" "$game" "$game/demo-duel-counter-settings.txt" "$game/stderr-counter"
counter='^\[em1000\] #[0-9]+ action 9$'
wait_for_after "$game/stderr-counter" "$seconds" "$walk" "$counter"
stop_zorvane "$pid"
expect_in_order "$game/stderr-counter" '^\[em1000\]' "$made" "$walk" "$hit" "$hit" "$counter"
fail_on_sanitizer_report "$game/stderr-counter"
# The duel's end: after its barrage the double is set to its knock-down
# (46) and gets up (49); the developer hit leaves it 1 hit point before any
# strike lands; the first strike that lands blows it away dead, its body
# lands in its death (65), it is defeated and its currency drops.
start_zorvane "$exe" "$game" "$game/demo-duel-end-settings.txt" "$game/stderr-end"
barrage='^\[em1000\] #[0-9]+ action 23$'
down='^\[DevObjAction\] frame [0-9]+: 21003 action 46$'
knocked='^\[em1000\] #[0-9]+ action 46$'
up='^\[em1000\] #[0-9]+ action 49$'
left='^\[DevHit\] frame [0-9]+: 21003 hit 9999, hit points [0-9]+ -> 1$'
killed='^\[em1000\] hit type [0-9]+ damage [0-9]+, hit points 0$'
death='^\[em1000\] #[0-9]+ action 65$'
defeated='^\[em1000\] defeated$'
wait_for_after "$game/stderr-end" "$seconds" "$defeated" '^\[it0000\] collect'
stop_zorvane "$pid"
expect_in_order "$game/stderr-end" '^\[(em1000|DevHit|DevObjAction|it0000)\]' \
  "$made" "$walk" "$barrage" "$down" "$knocked" "$left" "$up" "$killed" "$death" "$defeated" '^\[it0000\] collect'
fail_on_sanitizer_report "$game/stderr-end"
# The knock-down by a strike: while the double stands in its barrage the
# player's type-35 strike lands on its hurt volumes; its own hit intake
# knocks it down (46) and it gets up (49).
start_zorvane "$exe" "$game" "$game/demo-duel-knockdown-settings.txt" "$game/stderr-down"
strike='^\[DevAttack\] frame [0-9]+: type 35 power 50 at -6\.0 1\.0 9\.3$'
struck='^\[em1000\] hit type 35 damage 50, hit points 9950$'
wait_for_after "$game/stderr-down" "$seconds" "$struck" "$up"
stop_zorvane "$pid"
expect_in_order "$game/stderr-down" '^\[(em1000|DevAttack|DevObjAction)\]' \
  "$made" "$walk" "$barrage" "$strike" "$struck" "$knocked" "$up"
if grep -aE '^\[DevObjAction\]' "$game/stderr-down"; then
  echo "the knock-down run sets an action of its own" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr-down"
# The deflection: the pad fires the pistols while the double walks up from
# afar; their shots fly at its body, and one that meets its front more than
# 4 units away is deflected (action 10) and sent back.
start_zorvane "$exe" "$game" "$game/demo-duel-deflect-settings.txt" "$game/stderr-deflect"
deflect='^\[em1000\] #[0-9]+ action 10$'
shot_hit='^\[et0004\] type [01] ends after a hit$'
wait_for_after "$game/stderr-deflect" "$seconds" "$walk" "$deflect"
# The deflected shot ends some frames after the deflection: a shot that hit
# before it says nothing of the one sent back.
wait_for_after "$game/stderr-deflect" "$seconds" "$deflect" "$shot_hit"
stop_zorvane "$pid"
expect_in_order "$game/stderr-deflect" '^\[(em1000|et0004|DevEnemySet)\]' \
  '^\[DevEnemySet\] only set 41 arms$' "$made" "$walk" "$deflect" "$shot_hit"
fail_on_sanitizer_report "$game/stderr-deflect"
echo "set 41 alone armed; the double walked up, struck with a ground string, summoned its copy and took the strikes;"
echo "at difficulty 3 it took two strikes and countered the third"
echo "it barraged, was knocked down and got up; left 1 hit point a strike killed it, it was defeated and dropped its currency"
echo "in its barrage a type-35 strike knocked it down through its own hit intake and it got up"
echo "the player's pistol shots flew at it as it walked up and it deflected them"
