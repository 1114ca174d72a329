#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0080 settings (room 0x191 with only set
# 11 armed: one em0080 ahead of the player's start). The log shows, in
# order, the set armed, the em0080 made with its 5000 hit points in weapon
# set 0, then its approach (1) or its step back (the dodge, 8) as its stand
# measures the player, one of its strings (19-21) once it is close, and a
# blow of it landing on the player; its pack loads. Then, as the settings
# ask (the gauge kept full, one hit wearing it down to 400 hit points, the
# player striking and pressing the prompt in turns): a blow of the player's
# that it reacts to (27-38), its finisher offered, the paired finisher (44)
# with the player's blow, the set cleared and its death (51).
# Usage: run_em0080_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0080-settings.txt" "$game/stderr"
made='^\[em0080\] hp 5000 set 0$'
moved='^\[em0080\] #[0-9]+ action (1|8)$'
string='^\[em0080\] #[0-9]+ action (19|20|21)$'
landed='^\[em0080\] #[0-9]+ action [0-9]+ hit$'
worn='^\[DevHit\] frame [0-9]+: 20080 hit 4600, hit points 5000 -> 400$'
reacted='^\[em0080\] #[0-9]+ action (2[7-9]|3[0-8])$'
offered='^\[em0080\] #[0-9]+ offers its finisher$'
paired='^\[em0080\] #[0-9]+ action 44$'
blow='^\[Player\] takedown 306: the blow at level [0-9]+, damage [0-9]+$'
cleared='^\[EnemySet\] room 191: set 11 cleared$'
died='^\[em0080\] #[0-9]+ action 51$'
wait_for_after "$game/stderr" "$seconds" "$string" "$landed"
wait_for_after "$game/stderr" "$seconds" "$paired" "$died"
stop_zorvane "$pid"
shown='^\[(em0080|EnemySet|DevEnemySet|DevHit)\]|takedown 306'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 11 arms$' \
  '^\[EnemySet\] room 191: set 11 armed$' \
  "$made" "$moved" "$string" "$landed"
expect_in_order "$game/stderr" "$shown" "$made" "$worn" "$reacted" "$offered" "$paired" "$blow" "$cleared" "$died"
if grep -aE '^\[EnemySet\] room 191: set ([1-9]|10) armed$' "$game/stderr"; then
  echo "a set other than 11 armed" >&2
  exit 1
fi
if grep -aE '^\[em0080\] .*(does not load|not registered)' "$game/stderr"; then
  echo "the em0080's pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 11 alone armed; the em0080 was made with 5000 hit points in weapon set 0, moved, started a string and landed a blow; worn down, it reacted to the player's blow, offered its finisher, took the paired finisher and died, clearing the set"
