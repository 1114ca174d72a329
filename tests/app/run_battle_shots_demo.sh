#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its shots settings (room 0x191 with only set
# 50 armed: one soldier of type 2 carrying the wp0103 gun, many hit points,
# the parry accessory worn and a pad of stick flicks). The log shows, in
# order, the set armed, the gunner made (type 2, class 0, 20000 hit points,
# entry kind 6), its arm shot (action 26) and the shot et0002 of type 0
# started with its 600 frames of life and bursting on the player
# (0x10000); the next shot meets the pad's flicks and is parried back at
# the gunner; the one after bursts on the player again; the gun loads.
# Usage: run_battle_shots_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-battle-shots-settings.txt" "$game/stderr"
shot='^\[et0002\] type 0 life 600$'
burst='^\[et0002\] type 0 bursts on 0x10000$'
parried='^\[et0002\] type 0 sent back \(parried\): speed 0\.45$'
wait_for_after "$game/stderr" "$seconds" "$parried" "$burst"
stop_zorvane "$pid"
shown='^\[(em0000|et0002|EnemySet|DevEnemySet|wp0103)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 50 arms$' \
  '^\[EnemySet\] room 191: set 50 armed$' \
  '^\[em0000\] type 2 class 0 hp 20000 entry 6$' \
  '^\[em0000\] #[0-9]+ action 26$' \
  "$shot" \
  "$burst" \
  "$shot" \
  "$parried" \
  "$shot" \
  "$burst"
if grep -aqE '^\[wp0103\] .* does not load' "$game/stderr"; then
  echo "the gunner's wp0103 does not load" >&2
  exit 1
fi
echo "the gunner is made with its gun, takes its arm shot and fires et0002 shots of type 0: one bursts on the player, the next is parried back 1.5 times as fast, the next bursts on the player"
