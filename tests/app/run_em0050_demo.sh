#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0050 settings (room 0x191 with only set 8
# armed: one em0050 of start type 4 behind the player's start, and a
# scripted pad: the player runs there, then strikes). The log shows, in
# order, the set armed as the player comes near, the em0050 made with its
# 10000 hit points, its walk to the player (action 3), and the player's
# strikes breaking its armour: each armour bit once, the first of a hit
# with its cue; the strikes on its first volume stun it (the stun meter
# full, then the stunned action 33); its models and bank load. Once the
# strikes are over the player draws it out to mid range, twice: there it
# charges at the player (16), side-dashes (action 5) and turns (6), then
# beams (24), each of its own choice, on the fighting motions of its
# family pack (no developer key starts an action).
# Usage: run_em0050_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0050-settings.txt" "$game/stderr"
armour='^\[em0050\] armour bit (2[5-9]|3[01]) cue (26|27)$'
charge='^\[em0050\] #0 action 16$'
beam='^\[em0050\] #0 action 24$'
if grep -qaE '^\[DEV_OBJ_ACTION\]' "$game/demo-em0050-settings.txt"; then
  echo "the settings start an action of the em0050's" >&2
  exit 1
fi
wait_for_line "$game/stderr" "$seconds" "$armour"
wait_for_line "$game/stderr" "$seconds" "$beam"
stop_zorvane "$pid"
shown='^\[(em0050|em005f|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 8 arms$' \
  '^\[EnemySet\] room 191: set 8 armed$' \
  '^\[em0050\] id 20050 hp 10000$' \
  '^\[em0050\] #0 action 3$' \
  "$armour" \
  '^\[em0050\] #0 stunned by the hits$' \
  '^\[em0050\] #0 action 33$'
expect_in_order "$game/stderr" "$shown" \
  "$charge" \
  '^\[em0050\] #0 action 5$' \
  '^\[em0050\] #0 action 6$' \
  "$beam"
for bit in 25 26 27 28 29 30 31; do
  if [ "$(grep -acE "^\[em0050\] armour bit $bit " "$game/stderr")" -gt 1 ]; then
    echo "armour bit $bit broke twice" >&2
    exit 1
  fi
done
if grep -aE '^\[EnemySet\] room 191: set [1-7] armed$' "$game/stderr"; then
  echo "a set other than 8 armed" >&2
  exit 1
fi
if grep -aE '^\[(em0050|em005f)\] .*(does not load|not registered|no em005f)' "$game/stderr"; then
  echo "the em0050's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 8 alone armed; the em0050 was made in its idle stance, the strikes broke its armour, each stage once, and stunned it, and it charged, side-dashed, turned and beamed of its own choice"
