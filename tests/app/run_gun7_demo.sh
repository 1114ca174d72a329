#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings, hand and foot weapon code
# 7 ("TONFA") and a scripted pad: a hand press, then the hand button held
# 80 frames. The log shows, in order, the hand string's first blow (action
# 165) and, held, its shot loop, then the loop again after the hold's
# follow-up blow.
# Usage: run_gun7_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80
pad="200 1 $hand 0 0, 300 80 $hand 0 0"
grep -v '^\[DEV_PAD\]' "$game/demo-battle-settings.txt" >"$game/gun7-settings.txt"
printf '[WEP_A_HAND] TONFA\n[WEP_A_FOOT] TONFA\n[DEV_PAD] %s\n' "$pad" >>"$game/gun7-settings.txt"
# The soldiers start no attack: a strike landing in a press would break it.
printf '[DEV_NO_STRIKES] 1\n' >>"$game/gun7-settings.txt"
start_zorvane "$exe" "$game" "$game/gun7-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[Player\] action 165 loop$' 2
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]' \
  '^\[Player\] action 165 p0$' \
  '^\[Player\] action 165 loop$' \
  '^\[Player\] action 165 loop$'
if grep -aq 'wp00ae.dat\\pl0010_37[0-9a-f]\.mot is missing' "$game/stderr"; then
  echo "a motion of the hand string is missing" >&2
  exit 1
fi
echo "gun7 set: the hand string holds into its shot loop"
