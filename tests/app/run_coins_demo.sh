#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its coins settings (room 0x191, only set 30
# armed: one soldier of one hit point ahead of the player's start, a pad
# that taps the hand button). The first strike fells the soldier (action
# 99); the seven 10 coins it drops fall, fly to the player and are
# collected, each adding its amount to the counter, up to 70.
# Usage: run_coins_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-coins-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[it0000\] collect 10 currency 70$'
# The line of a coin collected in the same frame may follow the 70's.
wait_for_count "$game/stderr" "$seconds" '^\[it0000\] collect ' 7
stop_zorvane "$pid"
if ! grep -aqE '^\[em0000\] #1 action 99$' "$game/stderr"; then
  echo "the soldier was not felled" >&2
  grep -aE '^\[(em0000|EnemySet)\]' "$game/stderr" >&2 || true
  exit 1
fi
# Each coin's line: its amount and the counter after it. Coins collected
# on two workers in one frame may print in either order: the counters,
# sorted, run 10, 20, ... 70.
if ! grep -aE '^\[it0000\] collect ' "$game/stderr" | sort -n -k5 | awk '
    $3 != 10 { exit 1 }
    { sum += $3; n += 1; if ($5 != sum) exit 1 }
    END { exit !(n == 7 && sum == 70) }'; then
  echo "the soldier's seven coins were not collected to 70" >&2
  grep -aE '^\[it0000\]' "$game/stderr" >&2 || true
  exit 1
fi
if grep -aE '\[it0000\] no model' "$game/stderr"; then
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the felled soldier's seven coins flew to the player: currency 70"
