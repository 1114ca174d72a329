#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its claw settings (the battle room, hand and
# foot weapon code 6, "CLOW") and a scripted pad: a hand press held 80
# frames, then, after the strike's string window, a foot press held 80
# frames. The log shows, in order, the first hand strike (action 132
# p0), the burst's charged shot (its et0004 named in the log) and the first
# foot kick of the first foot form (137 p0) with its charged shot.
# Usage: run_code6_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20
pad="200 80 $hand 0 0, 320 80 $foot 0 0"
# The claw settings: the battle room without its paired catch (it would
# take the kick), hand and foot code 6.
cp "$game/demo-claw-settings.txt" "$game/code6-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/code6-settings.txt"
# The soldiers start no attack: a strike landing in a press would break it.
printf '[DEV_NO_STRIKES] 1\n' >>"$game/code6-settings.txt"
start_zorvane "$exe" "$game" "$game/code6-settings.txt" "$game/stderr"
# Until the kick's burst has fired.
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 137 p0$' '^\[Player\] charged shot et0004'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]' \
  '^\[Player\] action 132 p0$' \
  '^\[Player\] charged shot et0004 kind 0$' \
  '^\[Player\] action 137 p0$' \
  '^\[Player\] charged shot et0004 kind 2$'
echo "code 6 set: held strike and kick with their charged shots logged"
