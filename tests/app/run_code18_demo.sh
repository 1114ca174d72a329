#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its code 18 settings (the battle room, hand
# weapon code 18 in both slots, techniques 8, 10, 11 and 12) and a scripted
# pad: a hand press, then, after the string's window, a foot press. The
# soldiers start no attack (a press in a hit reaction would start
# nothing). The log shows, in order, the string's
# first hit (215 p0) with its weapon code and the foot press's finisher
# (243 p0) with its own.
# Usage: run_code18_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20
pad="330 1 $hand 0 0, 380 1 $foot 0 0"
grep -v '^\[DEV_PAD\]' "$game/demo-code18-settings.txt" >"$game/code18-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/code18-settings.txt"
# The soldiers start no attack: a strike landing in a press would break it.
printf '[DEV_NO_STRIKES] 1\n' >>"$game/code18-settings.txt"
start_zorvane "$exe" "$game" "$game/code18-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 215 p0$' '^\[Player\] action 243 p0$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]|^\[wp0034\]|struck the player' \
  '^\[GameTask\] DEV_TECHNIQUES: technique 12 owned$' \
  '^\[Player\] action 215 p0$' \
  '^\[wp0034\] SetActionCode 0$' \
  '^\[Player\] action 243 p0$' \
  '^\[wp0034\] SetActionCode 92$'
echo "code 18 set: a hand press starts the string, a foot press the finisher"
