#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0040 settings (room 0x191 with only set 7
# armed: one em0040 of start type 6 behind the player's start, armed once
# the player walks back into its volume, and a scripted pad of strikes).
# The log shows, in order, the set armed, the em0040 made with its 5000 hit
# points and armour pattern, its approach (action 4) and a guard once 50
# damage of the strikes is in; no em0040 model is missing.
# Usage: run_em0040_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0040-settings.txt" "$game/stderr"
made='^\[em0040\] id 20040 hp 5000 pattern [0-4]$'
approach='^\[em0040\] #[0-9]+ action 4$'
guard='^\[em0040\] guard after 50 damage$'
wait_for_line "$game/stderr" "$seconds" "$made"
wait_for_line "$game/stderr" "$seconds" "$guard"
stop_zorvane "$pid"
shown='^\[(em0040|EnemySet|DevEnemySet)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[DevEnemySet\] only set 7 arms$' \
  '^\[EnemySet\] room 191: set 7 armed$' \
  "$made" "$approach" "$guard"
if [ "$(grep -acE "$made" "$game/stderr")" != 1 ]; then
  echo "not made once: $made" >&2
  exit 1
fi
if grep -aE '^\[EnemySet\] room 191: set [1-6] armed$' "$game/stderr"; then
  echo "a set other than 7 armed" >&2
  exit 1
fi
if grep -aE '^\[em0040\] .*(does not load|not registered)' "$game/stderr"; then
  echo "the em0040's packs do not load" >&2
  exit 1
fi
if grep -aqE '^\[em0040\] armour bit (2[6-9]|3[01]) falls$' "$game/stderr"; then
  echo "its armour fell under the strikes"
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 7 alone armed; the em0040 was made, came up to the player and guarded"
