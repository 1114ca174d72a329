#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the em0070 finisher settings (room 0x191 with
# only set 38 armed: one em0070 ahead of the player's start). The log shows,
# in order, the set armed, the em0070 made with its 15000 hit points, the
# settings' hit wearing it down to 300, armour stages broken by the
# player's blows, its stun (37), its finisher offered, its side of the
# player's 304 (34) and the set cleared; a piece flies off as a copy (made
# with 0 hit points).
# Usage: run_em0070_finisher_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0070-finisher-settings.txt" "$game/stderr"
made='^\[em0070\] id 20070 hp 15000 mode 0$'
worn='^\[DevHit\] frame [0-9]+: 20070 hit 14700, hit points 15000 -> 300$'
stunned='^\[em0070\] #[0-9]+ action 37$'
offered='^\[em0070\] #[0-9]+ offers its finisher$'
paired='^\[em0070\] #[0-9]+ action 34$'
armour='^\[em0070\] armour stage [0-9]+$'
cleared='^\[EnemySet\] room 191: set 38 cleared$'
wait_for_line "$game/stderr" "$seconds" "$cleared"
stop_zorvane "$pid"
shown='^\[(em0070|EnemySet|DevEnemySet|DevHit)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 38 arms$' \
  '^\[EnemySet\] room 191: set 38 armed$' \
  "$made" "$worn" "$armour" "$stunned" "$offered" "$paired" "$cleared"
if grep -aE '^\[EnemySet\] room 191: set [0-9]+ armed$' "$game/stderr" | grep -v ' set 38 armed$'; then
  echo "a set other than 38 armed" >&2
  exit 1
fi
if ! grep -aqE '^\[em0070\] id 20070 hp 0 mode 0$' "$game/stderr"; then
  echo "no armour piece flew off" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 38 alone armed; the em0070 was worn down, stunned, offered its finisher, took the player's 304, shed its armour and died, clearing the set"
