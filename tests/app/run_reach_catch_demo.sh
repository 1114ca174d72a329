#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings less the scripted paired
# key, the soldiers' strikes held, hand weapon code 3 ("WHIP") and a
# scripted pad: the hand button held 20 frames from frame 300, then the
# stick pulled back for 12 frames; the same again from frame 420. The log
# shows, in order, the held strike (116), a soldier caught and pulled in
# (126) with the catch counted, and the flick swinging it (124).
# Usage: run_reach_catch_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80
pad="300 20 $hand 0 0, 322 12 0 0 -1, 420 20 $hand 0 0, 442 12 0 0 -1"
grep -vE '^\[(DEV_PAD|DEV_PAIRED)\]' "$game/demo-battle-settings.txt" >"$game/reach-catch-settings.txt"
printf '[WEP_A_HAND] WHIP\n[DEV_NO_STRIKES] 1\n[DEV_PAD] %s\n' "$pad" >>"$game/reach-catch-settings.txt"
start_zorvane "$exe" "$game" "$game/reach-catch-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[Player\] action 124 p1$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
if ! grep -aqE '^\[Player\] action 124 p1$' "$game/stderr"; then
  echo "no caught soldier was swung" >&2
  grep -aE '^\[Player\]' "$game/stderr" | tail -20 >&2
  exit 1
fi
expect_in_order "$game/stderr" '^\[Player\]' \
  '^\[Player\] action 116 p0$' \
  '^\[Player\] catch 126 of 0x20000$' \
  '^\[Player\] action 126 p0$' \
  '^\[Player\] catches counted: 1$' \
  '^\[Player\] action 124 p1$'
echo "reach set: a held strike caught a soldier, the catch was counted and a flick swung it"
