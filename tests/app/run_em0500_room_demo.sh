#!/usr/bin/env bash
# Writes the demo game folder with em0500's room over it (demodata --game,
# then --em0500-room) and runs zorvane there on the reference backend with
# the room's settings: room 0x530 and its script cR530 start, its ID data
# is asked for, the start events play as nothing and the battle task
# places the boss on its arena machine (gm0523, entry 20, variant 0: each
# motion the boss works it with is in its pack). The boss starts,
# beside them, with its event A lead-in (24) and event A (25); the player's
# lethal strikes open its finisher window (43), the pad answers the prompt
# and the boss shifts to phase one (35), the room saving stage 1. In phase
# one it runs event C (lead-in 30, then 31): its throw prop gm050e offers
# the player's counter 358, which the pad answers, and the boss takes its
# struggle B (32). A later strike, answered again, shifts it to phase two
# (36) and the room saves stage 4; there it runs event B (26, 27): its
# push-back prop gm050b offers the counter 354, the pad answers, and the
# boss takes struggle A (28) and its end (29). Each gm050b (event A's and
# event B's) begins its sequence once; gm050e holds the camera under its
# offer; event A's gm050b and gm050e retire. The bridge machine gm0520
# says once that the room has no gm0530 entry 0 for its platforms.
# With the same settings on the plain demo folder (no room 0x530) the room's
# script runs its start events, but no boss is placed and no battle begins.
# Usage: run_em0500_room_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
fixture_game "$demodata" --em0500-room
settings=demo-em0500-room-settings.txt
action() { echo "^\\[em0500\\] #[0-9]+ action $1\$"; }
stage4='^\[cR530\] boss stage 4 saved$'
# After struggle A's end a strike opens the window again and its prompt 55,
# answered, asks for the room's grab scene: event 0xe6 plays the placed boss
# and leaves it ahead of the missile es010c the scene launches; the missile
# meets it (a hit), so the grab kill (34) ends in the boss's defeat (39) and
# the room's end chain runs its events (absent but 0xe6: each plays as
# nothing) to the chapter's end, where the run stops.
struggle_end=$(action 29)
grab_chain=('^\[DevAttack\] frame ' '^\[ObjUnit\] event 0:e6: actor 0 bound: em0500 index 0$' "$(action 34)" "$(action 39)")
for e in ef 80 81 82 e5 16; do grab_chain+=("^\\[cR530\\] end event 0x$e\$"); done
last='^\[CourseServices\] chapter end$'
shown='^\[(em0500|cR530|ScenarioManager|LabTower|DevAttack|StageFlow|gm050b|gm050e|ObjUnit|CourseServices)\]'
# The room's lines, then the boss's, each in their order (the start events
# and the boss's first actions run side by side).
run_expecting "$exe" "$game/$settings" "$game/stderr" "$seconds" "$shown" \
  '^\[StageFlow\] R530 loaded$' '\[ScenarioManager\] R530 runs cR530' '^\[LabTower\] ID data \(1, 49\) requested$' \
  '^\[cR530\] start events$' '^\[cR530\] start events end$' '^\[cR530\] battle: em0500 enabled on gm0523 20$' \
  '^\[cR530\] boss stage 1 saved$' "$stage4" "$last"
expect_in_order "$game/stderr" "$shown" '^\[em0500\] strands 14$' '^\[em0500\] first action 24$' "$(action 24)" \
  "$(action 25)" '^\[DevAttack\] frame ' "$(action 43)" "$(action 35)" '^\[cR530\] boss stage 1 saved$' \
  "$(action 30)" "$(action 31)" '^\[gm050e\] offers 358$' "$(action 32)" \
  '^\[DevAttack\] frame ' "$(action 36)" "$stage4" \
  "$(action 26)" "$(action 27)" '^\[gm050b\] offers 354$' "$(action 28)" "$struggle_end" "${grab_chain[@]}" "$last"
expect_in_order "$game/stderr" '^\[(gm0523|cR530)\]' '^\[gm0523\] 20 variant 0$' '^\[cR530\] battle: em0500 enabled on gm0523 20$'
# The props: each gm050b begins its sequence once (event A's in its action
# 1, event B's in its action 2: two lines), event A's retires 120 frames
# after its sequence; gm050e holds the camera under its counter's offer and
# retires after its linked sequence.
expect_in_order "$game/stderr" "$shown" "$(action 25)" '^\[gm050b\] sequence begin$' '^\[gm050b\] retired$' \
  "$(action 31)" '^\[gm050e\] offers 358$' '^\[gm050e\] sequence hold$' '^\[gm050e\] retired$' \
  "$(action 27)" '^\[gm050b\] sequence begin$' '^\[gm050b\] offers 354$'
begins=$(grep -acE '^\[gm050b\] sequence begin$' "$game/stderr" || true)
if [ "$begins" != 2 ]; then
  echo "gm050b began its sequence $begins times, not once for each of its two props" >&2
  exit 1
fi
if grep -aE '^\[gm0523\] .* is missing$' "$game/stderr"; then
  echo "a motion the boss works its machine with is not in the machine's pack" >&2
  exit 1
fi
if grep -aE '^\[(em050[0-3]|gm0520|gm0523|gm050b|gm050e)\] .*(does not load|not registered)' "$game/stderr"; then
  echo "a pack of the boss, its strands, its machines or its props does not load" >&2
  exit 1
fi
# The bridge machine gm0520 (number 0, parameter 0) asks for its nine
# platforms from gm0530's entry 0 in room 0x530, which the room's data
# lacks: it makes none and says so once.
platforms=$(grep -acE '^\[gm0520\] no gm0530 entry 0 in room 530$' "$game/stderr" || true)
if [ "$platforms" != 1 ]; then
  echo "gm0520's missing platform entry reported $platforms times, not once" >&2
  exit 1
fi
if grep -aE '^\[em0500\] #[0-9]+ action (28|32|35|36) step [0-9]+ waited' "$game/stderr"; then
  echo "a struggle or a phase shift waited for outside code" >&2
  exit 1
fi
# The plain demo folder: the room runs without its pack.
plain=$(zv_temp_dir)
zv_remove_on_exit "$game" "$plain"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$plain" >/dev/null 2>&1
cp "$game/$settings" "$plain/$settings"
start_zorvane "$exe" "$plain" "$plain/$settings" "$plain/stderr"
wait_for_frames "$plain/stderr" "$seconds" 600
stop_zorvane "$pid"
expect_in_order "$plain/stderr" "$shown" '\[ScenarioManager\] R530 runs cR530' '^\[cR530\] start events end$'
if grep -aE '^\[cR530\] battle|^\[em0500\]' "$plain/stderr"; then
  echo "a boss on the demo folder without room 0x530" >&2
  exit 1
fi
fail_on_sanitizer_report "$plain/stderr"
echo "room 0x530: start events, the boss placed on its machine, event A, both finisher answers and phase shifts, stages 1 and 4 saved, event C with struggle B, event B with struggle A; without the room's pack no boss"
