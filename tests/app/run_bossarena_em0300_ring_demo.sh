#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the boss arena's em0300 on a ring (room 0x191
# with only set 53 armed: one em0300 standing 40 units from the player's
# start and a gm0370 ring under the player; "[DEV_BOSS] 20300" and no first
# action). The log shows, in order, the set armed, the boss made with its
# parts, its idle (0), the ring the player stands on bound (the player
# jumps onto it) and then an attack it chose itself (one of its actions
# 2-24); the ring carries its dormant em0304 (action 5); never a first
# action from the settings, never the lying idle. Two strikes at the
# ring's hurt sphere: one of type 330, which it does not take, then one of
# type 403, which breaks it: one "[gm0370] broken", after the second.
# Usage: run_bossarena_em0300_ring_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
out=$game/bossarena-em0300-ring
start_zorvane "$exe" "$game" "$game/demo-bossarena-em0300-ring-settings.txt" "$out"
made='^\[em0300\] parts 11 faces 3 sides 3$'
bound='^\[em0300\] bound to the ring under the player$'
idle='^\[em0300\] #[0-9]+ action 0$'
attack='^\[em0300\] #[0-9]+ action ([2-9]|1[0-9]|2[0-4])$'
spared='^\[DevAttack\] frame [0-9]+: type 330 '
struck='^\[DevAttack\] frame [0-9]+: type 403 '
broken='^\[gm0370\] broken$'
wait_for_after "$out" "$seconds" "$idle" "$attack"
wait_for_after "$out" "$seconds" "$struck" "$broken"
stop_zorvane "$pid"
expect_in_order "$out" '^\[(DevAttack|gm0370\] broken)' "$spared" "$struck" "$broken"
if [ "$(grep -acE "$broken" "$out")" != 1 ]; then
  echo "the ring did not break once, after the type 403 strike" >&2
  exit 1
fi
expect_in_order "$out" '^\[(em0300|EnemySet)\]' \
  '^\[EnemySet\] room 191: set 53 armed$' "$made" "$idle" "$bound" "$attack"
for line in '^\[gm0370\] its em0304 on bone 0, dormant$' '^\[em0304\] #[0-9]+ action 5$'; do
  if ! grep -aqE "$line" "$out"; then
    echo "the ring carries no dormant em0304 ($line)" >&2
    exit 1
  fi
done
if grep -aE '^\[em0300\] (first action|#[0-9]+ action 31$)' "$out"; then
  echo "the ring arena's em0300 took a first action from the settings or lies on its side" >&2
  exit 1
fi
if grep -aE '^\[(em030[0-3]|gm0370)\] .*(does not load|not registered)' "$out"; then
  echo "a pack of em0300, its parts or the ring does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$out"
echo "set 53 alone armed; the arena's em0300 bound the ring under the player and chose its own attack: $(grep -aE "$attack" "$out" | head -1)"
