#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# twice on the reference backend with its battle settings (without the
# paired catch), hand and foot weapon code 7 ("TONFA") and a scripted pad
# after the soldiers' first strike: the foot button held 80 frames (the
# foot string 169 holds into its shot loop twice), then a hand press and
# the foot button held (the hand kick 173 and its shot loop).
# Usage: run_gun7_kicks_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20
# run PAD LOG UNTIL COUNT: the program with the pad until COUNT lines
# match UNTIL.
run()
{
  local pad=$1 log=$2 until=$3 count=$4
  grep -v '^\[DEV_PAD\]\|^\[DEV_PAIRED\]' "$game/demo-battle-settings.txt" >"$game/gun7-kicks.txt"
  printf '[WEP_A_HAND] TONFA\n[WEP_A_FOOT] TONFA\n[DEV_PAD] %s\n' "$pad" >>"$game/gun7-kicks.txt"
  start_zorvane "$exe" "$game" "$game/gun7-kicks.txt" "$log"
  wait_for_count "$log" "$seconds" "$until" "$count"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
}
run "300 80 $foot 0 0" "$game/foot" '^\[Player\] action 169 loop$' 2
expect_in_order "$game/foot" '^\[Player\]' \
  '^\[Player\] action 169 p0$' \
  '^\[Player\] action 169 loop$' \
  '^\[Player\] action 169 loop$'
run "300 1 $hand 0 0, 312 60 $foot 0 0" "$game/mixed" '^\[Player\] action 173 loop$' 1
expect_in_order "$game/mixed" '^\[Player\]' \
  '^\[Player\] action 165 p0$' \
  '^\[Player\] action 173 p0$' \
  '^\[Player\] action 173 loop$'
for log in "$game/foot" "$game/mixed"; do
  if grep -aq 'wp00af.dat\\pl0010_3[a-b][0-9a-f]\.mot is missing' "$log"; then
    echo "a motion of the kicks is missing" >&2
    exit 1
  fi
done
echo "gun7 set: the foot string and the hand kick hold into their shot loops"
