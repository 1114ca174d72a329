#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its developer boss arena settings (room 0x191
# with only set 26 armed, "[DEV_BOSS] 20600" and the first action 2): the
# em0600 is made with its seven limbs, starts the trio assault at once,
# raises three limbs and fires its volley (1: homing shots, et0003 type 45;
# 2: the rim guardian). Then with the blast settings (first action 4): the
# front blast's motion and its blast. Then em0400's arena ("[DEV_BOSS]
# 20400"): its ground attack first, then its own decisions.
# Usage: run_bossarena_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-bossarena-settings.txt" "$game/stderr"
made='^\[em0600\] limbs 7 weapon [01]$'
first='^\[em0600\] first action 2$'
trio='^\[em0600\] #[0-9]+ action 2$'
volley='^\[em0600\] action 2 volley [12]$'
wait_for_after "$game/stderr" "$seconds" "$trio" "$volley"
if grep -aqE '^\[em0600\] action 2 volley 1$' "$game/stderr"; then
  wait_for_line "$game/stderr" "$seconds" '^\[em0600\] et0003 type 45'
else
  wait_for_line "$game/stderr" "$seconds" '^\[em0600\] rim guardian$'
fi
stop_zorvane "$pid"
shown='^\[(em0600|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[EnemySet\] room 191: set 26 armed$' \
  "$first" "$made" "$trio" "$volley"
if grep -aqE '^\[em0600\] action 2 volley 1$' "$game/stderr"; then
  expect_in_order "$game/stderr" "$shown" "$volley" '^\[em0600\] et0003 type 45'
else
  expect_in_order "$game/stderr" "$shown" "$volley" '^\[em0600\] rim guardian$'
fi
fail_on_sanitizer_report "$game/stderr"

# The front blast first ("demo-bossarena-blast-settings.txt"): action 4
# plays its motion and fires the blast at its flag.
start_zorvane "$exe" "$game" "$game/demo-bossarena-blast-settings.txt" "$game/blast"
blast='^\[em0600\] #[0-9]+ action 4$'
wait_for_after "$game/blast" "$seconds" "$blast" '^\[em0600\] front blast$'
stop_zorvane "$pid"
expect_in_order "$game/blast" "$shown" \
  '^\[EnemySet\] room 191: set 26 armed$' \
  '^\[em0600\] first action 4$' "$made" "$blast" '^\[em0600\] front blast$'
fail_on_sanitizer_report "$game/blast"

# The roller launch first ("demo-bossarena-rollers-settings.txt"): action 5
# throws three em060a from bone 2; each flies out to the sphere of radius
# 58.5, lands, rolls after the player for its 300 frames and fades.
start_zorvane "$exe" "$game" "$game/demo-bossarena-rollers-settings.txt" "$game/rollers"
launch='^\[em0600\] #[0-9]+ action 5$'
wait_for_after "$game/rollers" "$seconds" "$launch" '^\[em060a\] faded$'
stop_zorvane "$pid"
shown_rollers='^\[(em0600|em060a|EnemySet)\]'
expect_in_order "$game/rollers" "$shown_rollers" \
  '^\[EnemySet\] room 191: set 26 armed$' \
  '^\[em0600\] first action 5$' "$made" "$launch" '^\[em060a\] landed$' '^\[em060a\] faded$'
test "$(grep -acE '^\[em060a\] landed$' "$game/rollers")" -eq 3 || {
  echo "expected three rollers to land:"; grep -a '^\[em060a\]' "$game/rollers"; exit 1; }
fail_on_sanitizer_report "$game/rollers"

# em0400 ("demo-bossarena-em0400-settings.txt": set 20 alone, "[DEV_BOSS]
# 20400", first action 7): the ground attack 100 with its window at once,
# then the wait and the boss's own decision (a turn, a walk or another
# attack). Each action's first entry is logged once.
start_zorvane "$exe" "$game" "$game/demo-bossarena-em0400-settings.txt" "$game/em0400"
strike='^\[em0400\] #[0-9]+ action 7$'
waits='^\[em0400\] #[0-9]+ action 0$'
decided='^\[em0400\] #[0-9]+ action ([1-689]|[12][0-9]|3[0-3])$'
wait_for_after "$game/em0400" "$seconds" "$waits" "$decided"
stop_zorvane "$pid"
shown400='^\[(em0400|EnemySet)\]'
expect_in_order "$game/em0400" "$shown400" \
  '^\[EnemySet\] room 191: set 20 armed$' \
  '^\[em0400\] weapons [0-4] pods 4 heads 2$' '^\[em0400\] first action 7$' \
  "$strike" "$waits" "$decided"
if grep -aE '^\[(em040[04])\] .*(does not load|not registered)' "$game/em0400"; then
  echo "a pack of em0400 or its pods does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/em0400"
echo "the em0600 started its trio assault at once and fired its volley; with the blast first, its front blast;"
echo "with the rollers first, three em060a landed on the arena's sphere and faded;"
echo "the em0400 struck first (7), waited and decided its next action itself"
