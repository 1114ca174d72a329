#!/usr/bin/env bash
# Writes the demo game folder with demodata --game, the chapter 4 start's
# fixture over it (demodata --colosseum: room 0x150 with enemy set 0 of one
# em0100 and restart points 0-2) and runs zorvane in room 0x150 twice on
# difficulty 4. At phase 0 the log shows the room's class, its start with
# the time limit of the difficulty, event 25, restart point 1, the boss's
# set armed, the boss's zone and the boss start, then the zone's first
# post (gm0138, entry 0) raised. At phase 2 (the boss start done, the
# colosseum event begun) Start starts the battle and the colosseum
# restart runs: restart point 0, the boss armed, the colosseum mode with
# argument 1 and its time limit 14400. The colosseum mode is the boss's final
# phase on the platform gm0136 (its pack loaded with the room,
# "[DEV_PRELOAD]"): both heads break, the boss takes its place on the
# platform, which holds, puts the player on the deck in front of it and
# fights from there (its final idle 39, then the summons 46, which drops
# em0106 under the player, among its attacks); a hit at frame 900
# ("[DEV_HIT]") leaves it one hit point (the final phase's floor) and it
# offers the final blow (51, prompt 27). The fixture's settings
# ("colosseum-final-settings.txt") script a pad pressing Y and B (the
# prompt's kind 2) every 40 frames from frame 920: the player takes the
# final blow (312), the boss its side (56) with the prop et0066, ends
# defeated, and the room plays its defeat (event 26).
# Usage: run_colosseum_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
fixture_game "$demodata" --colosseum

# One run at the phase; the lines in order, the last one ends the run.
run() {
  local phase=$1
  shift
  printf '[INIT_STAGE] 1\n[INIT_ROOM] 50\n[PHASE] %d\n[DIFFICULTY] 4\n[DEV_PRELOAD] 150 50136 60066\n' "$phase" \
    >"$game/settings-$phase.txt"
  run_expecting "$exe" "$game/settings-$phase.txt" "$game/stderr-$phase" "$seconds" \
    '\[(cR150|StageFlow|EnemySet|em0100|gm0136|gm0138)' "$@"
}

# The boss's first update turns the zone on before its six posts are made:
# post 0 takes its raise flag once it is there.
run 0 '\[ScenarioManager\] R150 runs cR150' '^\[cR150\] start: difficulty 4, colosseum time limit 14400$' \
  '^\[cR150\] event 25$' '^\[cR150\] restart point 1$' '^\[EnemySet\] room 150: set 0 armed$' '^\[cR150\] zone on$' \
  '^\[cR150\] boss start$' '^\[gm0138\] post 0 on 1$'
# Phase 2 from the fixture's own settings ("colosseum-final-settings.txt":
# the hit and the pad).
shown='\[(cR150|StageFlow|EnemySet|em0100|gm0136|DevHit|DevPad)'
run_expecting "$exe" "$game/colosseum-final-settings.txt" "$game/stderr-2" "$seconds" "$shown" \
  '\[ScenarioManager\] R150 runs cR150' '^\[cR150\] battle started$' \
  '^\[cR150\] start: difficulty 4, colosseum time limit 14400$' '^\[cR150\] restart point 0$' \
  '^\[EnemySet\] room 150: set 0 armed$' '^\[em0100\] final phase$' \
  '^\[cR150\] colosseum mode \(1\): time limit 14400$' '^\[em0100\] #[0-9]+ action 39$' \
  '^\[em0100\] #[0-9]+ action 46$' '^\[em0100\] em0106 summoned \(1\)$' \
  '^\[DevHit\] frame 900: 20100 hit 149999, hit points [0-9]+ -> 1$' \
  '^\[em0100\] #[0-9]+ action 51$' '^\[em0100\] final blow offered$' '^\[em0100\] #[0-9]+ action 56$' \
  '^\[em0100\] final blow prop 60066 made$' '^\[em0100\] defeated by the final blow$' '^\[cR150\] event 26$'
if ! grep -aqE '^\[gm0136\] hold$' "$game/stderr-2"; then
  echo "the platform did not hold the boss" >&2
  exit 1
fi
if ! grep -aqE '^\[gm0136\] orbit$' "$game/stderr-2"; then
  echo "the platform did not start its orbit" >&2
  exit 1
fi
if ! grep -aqE '^\[Player\] action 312' "$game/stderr-2"; then
  echo "the player did not take the final blow (312)" >&2
  exit 1
fi
# Phase 0 again with the debris slabs preloaded and the boss's ceiling
# strike (36) started on the first frame from 120 that it exists
# ("[DEV_OBJ_ACTION]"): at the strike's end the debris sequence is armed,
# the perch wait (37) drops its waves of slabs and they land.
printf '[INIT_STAGE] 1\n[INIT_ROOM] 50\n[PHASE] 0\n[DIFFICULTY] 4\n[DEV_PRELOAD] 150 50135 5013c 5013d\n[DEV_OBJ_ACTION] 120 20100 36\n' \
  >"$game/settings-debris.txt"
run_expecting "$exe" "$game/settings-debris.txt" "$game/stderr-debris" "$seconds" '\[(cR150|em0100|gm0135|DevObjAction)' \
  '^\[cR150\] boss start$' '^\[DevObjAction\] frame [0-9]+: 20100 action 36$' '^\[em0100\] #[0-9]+ action 36$' \
  '^\[em0100\] #[0-9]+ action 37$' '^\[gm0135\] 5013[5cd] landed at '
echo "room 0x150 runs its start event, boss start, restart points and the colosseum mode's time limit; the boss fights from its anchor, summons em0106, offers the final blow at one hit point, the pad takes it and the room plays the defeat; its zone raises the posts and its ceiling strike drops debris that lands"
