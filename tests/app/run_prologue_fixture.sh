#!/usr/bin/env bash
# Writes the demo game folder with demodata --game, the prologue's fixture
# over it (demodata --prologue: room 0x1c0 with enemy set 0 of one em0000
# beside the start and scene flag area 1 round it) and runs zorvane in room
# 0x1c0 twice. At phase 0 the log shows the room's class, its start, the
# opening, the punch battle's set-up after it, set 0 armed with its em0000,
# the strike tutorial begun with soft event 170 and its pages on the
# stand-in panel as the scripted pad walks them: the hand string's last
# press finishes page 0 and the menu button closes it (the pause menu stays
# shut while the tutorial holds the player), the foot string's finishes
# page 1, page 2 closes on the menu button after its wait, and page 3 (the
# dodge, which waits on the foe's attack) opens. At phase 2
# the set-up runs again from the trigger chain, the lift-up follows, the
# area event plays, a development hit fells the em0000 (the set is
# cleared) and only then the leave requests room 0x1b0 entry 1, which
# loads and runs cR1b0 (at entry point 0: the request's third argument).
# Usage: run_prologue_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
fixture_game "$demodata" --prologue

shown='\[(cR1c0|cR1b0|StageFlow|EnemySet|TutorialPanel|DevHit|MenuFlow)'
# One run with the settings file; the lines in order, the last one ends it.
run() {
  local settings=$1
  shift
  run_expecting "$exe" "$game/$settings" "$game/stderr-$settings" "$seconds" "$shown" "$@"
}

run prologue-settings.txt '\[ScenarioManager\] R1c0 runs cR1c0' '^\[TutorialPanel\] load 1$' '^\[cR1c0\] start$' \
  '^\[cR1c0\] opening$' '^\[cR1c0\] punch battle set-up \(0\)$' '^\[EnemySet\] room 1c0: set 0 armed$' \
  '^\[em0000\] type 1 class 0 hp 2000' '^\[cR1c0\] strike tutorial$' '^\[EventSlot\] soft event aa:' \
  '^\[TutorialPanel\] page 0 \(illustration 0, text 0\)$' '^\[TutorialPanel\] step 0 done$' \
  '^\[TutorialPanel\] close 0 \(page 0\)$' '^\[TutorialPanel\] page 1 \(illustration 1, text 1\)$' \
  '^\[TutorialPanel\] step 1 done$' '^\[TutorialPanel\] page 2 \(illustration 2, text 2\)$' \
  '^\[TutorialPanel\] close 1 \(page 2\)$' '^\[TutorialPanel\] page 3 \(illustration 6, text 3\)$'
# The menu button closed the pages and never opened the pause menu.
if grep -aq '^\[MenuFlow\] paused' "$game/stderr-prologue-settings.txt"; then
  echo "the pause menu opened during the strike tutorial" >&2
  grep -aE "$shown" "$game/stderr-prologue-settings.txt" | head -40 >&2
  exit 1
fi
run prologue-leave-settings.txt '\[ScenarioManager\] R1c0 runs cR1c0' '^\[cR1c0\] start$' \
  '^\[cR1c0\] punch battle set-up \(1\)$' '^\[cR1c0\] lift-up$' '^\[EnemySet\] room 1c0: set 0 armed$' \
  '^\[cR1c0\] area event$' '^\[EnemySet\] room 1c0: set 0 cleared$' '^\[cR1c0\] leave$' \
  '^\[cR1c0\] request room 1b0 entry 1$' '^\[StageFlow\] R1b0 loaded$' '\[ScenarioManager\] R1b0 runs cR1b0' \
  '^\[cR1b0\] start \(entry 0\)$'
# The leave waited for the battle's end: the hit felled the foe before it.
expect_in_order "$game/stderr-prologue-leave-settings.txt" '\[(cR1c0|DevHit)' \
  '^\[DevHit\] frame [0-9]+: 20000 hit 100000, hit points 2000 -> 0$' '^\[cR1c0\] leave$'
echo "prologue fixture: the opening, the punch battle and the strike tutorial's pages 0-3; the lift-up, the area event and the leave to room 0x1b0"
