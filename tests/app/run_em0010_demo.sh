#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0010 settings (room 0x191 with only set 5
# armed: two em0010 of variants 0 and 2 and the leader em0012). The log
# shows, in order, the set armed, the leader made with its 1500 hit points
# and its ring of followers, each drone's first actions (the leader's
# arrival and drift, the followers' wait, the drones' idle drift and the
# move after it), then the leader's volley, the armed drone's weapon run
# and a drone's latch, the leader's storm (scripted at frame 900) and,
# after the scripted hits from frame 1150 (the two drones, then the
# leader), the bursts (the leader's followers die with it) and the set
# cleared; no drone's pack is missing.
# Usage: run_em0010_demo.sh ZORVANE DEMODATA STALL [ATTACKS]
# (ATTACKS 0: not the attacks, which come some 800 frames in: under the race
# detector that is minutes.)
set -euo pipefail
exe=$1 demodata=$2 seconds=$3 attacks=${4:-1}
attack_list=()
[ "$attacks" = 1 ] && attack_list=('(49|50)' 14 12 52)
cleared='^\[EnemySet\] room 191: set 5 cleared$'
burst='^\[em0010\] burst$'

here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0010-settings.txt" "$game/stderr"
drift='^\[em0010\] #[0-9]+ action 45$'
moved='^\[em0010\] #[0-9]+ action (1|2|4)$'
wait_for_line "$game/stderr" "$seconds" "$drift"
wait_for_line "$game/stderr" "$seconds" "$moved"
for attack in "${attack_list[@]}"; do
  wait_for_line "$game/stderr" "$seconds" "^\[em0010\] #[0-9]+ action $attack\$"
done
[ "$attacks" = 1 ] && wait_for_line "$game/stderr" "$seconds" "$cleared"
stop_zorvane "$pid"
shown='^\[(em0010|em0013|EnemySet|DevEnemySet|DevHit|DevObjAction)\]'
leader='^\[em0010\] variant 3 hp 1500 followers 7$'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 5 arms$' \
  '^\[EnemySet\] room 191: set 5 armed$' \
  "$leader" \
  '^\[em0010\] #[0-9]+ action 44$' \
  "$drift"
expect_in_order "$game/stderr" "$shown" "$leader" '^\[em0010\] #[0-9]+ action 58$' '^\[em0010\] #[0-9]+ action 60$'
expect_in_order "$game/stderr" "$shown" '^\[em0010\] variant 0 hp 250 followers 0$' '^\[em0010\] #[0-9]+ action 0$' \
  "$moved"
for want in "$leader" '^\[em0010\] variant 0 hp 250 followers 0$' '^\[em0010\] variant 2 hp 300 followers 0$'; do
  if [ "$(grep -acE "$want" "$game/stderr")" != 1 ]; then
    echo "not made once: $want" >&2
    grep -aE "$shown" "$game/stderr" | tail -20 >&2 || true
    exit 1
  fi
done
if [ "$(grep -acE '^\[em0010\] variant 4 hp 300 followers 0$' "$game/stderr")" != 7 ]; then
  echo "not seven followers" >&2
  exit 1
fi
if grep -aE '^\[EnemySet\] room 191: set [1-4] armed$' "$game/stderr"; then
  echo "a set other than 5 armed" >&2
  exit 1
fi
if grep -aE '^\[(em0010|em0013)\] .*(does not load|not registered)' "$game/stderr"; then
  echo "the drones' packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
for attack in "${attack_list[@]}"; do
  if ! grep -aqE "^\[em0010\] #[0-9]+ action $attack\$" "$game/stderr"; then
    echo "no first entry of action $attack" >&2
    exit 1
  fi
done
if [ "$attacks" = 1 ]; then
  expect_in_order "$game/stderr" "$shown" '^\[em0010\] #[0-9]+ action 12$' '^\[em0010\] #[0-9]+ action 52$' \
    '^\[DevHit\] frame [0-9]+: 20010 hit 5000, hit points [0-9]+ -> -?[0-9]+$' "$burst" \
    '^\[DevHit\] frame [0-9]+: 20012 hit 5000, hit points [0-9]+ -> -?[0-9]+$' "$cleared"
  bursts=$(grep -acE "$burst" "$game/stderr")
  if [ "$bursts" -lt 10 ]; then
    echo "$bursts bursts: not the two drones, the leader and its seven followers" >&2
    exit 1
  fi
  echo "set 5 alone armed; the leader came with its seven followers, the drones moved on from their drift; a volley, a weapon run, a latch and the storm; the hit drones and the leader with its followers burst and the set cleared"
else
  echo "set 5 alone armed; the leader came with its seven followers, the drones moved on from their drift"
fi
