#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the em0050's finisher settings (its set alone,
# the gauge kept at 400, then the pad alone: strikes in strings of four,
# then the gauge prompt's buttons). The log shows, in order, the em0050
# made, stunned by the strikes on its first volume (the stun meter full,
# then the stunned action 33), the player's takedown (302) taken on the
# prompt with the enemy's half of it (action 47) and its blow, the last
# blow survived (the heavy flinch follows), a second takedown, the drop
# (given once), the last blow's kill, the death (action 49) and the set
# cleared. No developer hit wears it down.
# Usage: run_em0050_finisher_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
settings=$game/demo-em0050-finisher-settings.txt
if grep -qaE '^\[DEV_(HIT|OBJ_ACTION)\]' "$settings"; then
  echo "the settings hit the em0050 or start its actions" >&2
  exit 1
fi
start_zorvane "$exe" "$game" "$settings" "$game/stderr"
cleared='^\[EnemySet\] room 191: set 8 cleared$'
wait_for_line "$game/stderr" "$seconds" "$cleared"
stop_zorvane "$pid"
blow='^\[Player\] takedown 302: the blow at level [0-9]+, damage [0-9]+$'
shown='^\[(em0050|EnemySet|DevHit|GameTask|Player\] takedown 302)'
expect_in_order "$game/stderr" "$shown" \
  '^\[GameTask\] DEV_GAUGE: gauge kept at 400$' \
  '^\[EnemySet\] room 191: set 8 armed$' \
  '^\[em0050\] id 20050 hp 10000$' \
  '^\[em0050\] #0 stunned by the hits$' \
  '^\[em0050\] #0 action 33$' \
  '^\[em0050\] #0 action 47$' \
  "$blow" \
  '^\[em0050\] #0 survives the last blow, [0-9]+ hit points$' \
  "$blow" \
  '^\[em0050\] #0 drops$' \
  '^\[em0050\] finished by the last blow$' \
  '^\[em0050\] #0 action 49$' \
  '^\[em0050\] #0 dies$' \
  "$cleared"
if grep -aE '^\[DevHit\]' "$game/stderr"; then
  echo "a developer hit struck the em0050" >&2
  exit 1
fi
drops=$(grep -acE '^\[em0050\] #0 drops$' "$game/stderr" || true)
if [ "$drops" -ne 1 ]; then
  echo "the em0050 dropped $drops times" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "no developer hit; the strikes stunned it, the gauge prompt's takedown left it standing, the second finished it: its death, its set cleared and its drop given once"
