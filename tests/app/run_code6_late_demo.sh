#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its claw settings (the battle room, hand and
# foot weapon code 6) and a scripted pad of two strings of hand, foot and
# hand presses: the first with its last press after the kick's pause
# window, held (the pause-press launcher 155, its rise and its charged
# shot), the second with its last press inside the kick's input window,
# held (the finisher 160 and its charged shot), late enough that the
# launched soldier has landed (a hand press near an airborne soldier takes
# its haul offer). The soldiers hold their strikes. The log shows them in
# order.
# Usage: run_code6_late_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20
pad="200 3 $hand 0 0, 225 3 $foot 0 0, 270 100 $hand 0 0, 700 3 $hand 0 0, 725 3 $foot 0 0, 744 100 $hand 0 0"
cp "$game/demo-claw-settings.txt" "$game/code6-late-settings.txt"
printf '[DEV_PAD] %s\n[DEV_NO_STRIKES] 1\n' "$pad" >>"$game/code6-late-settings.txt"
start_zorvane "$exe" "$game" "$game/code6-late-settings.txt" "$game/stderr"
# Until the second string's finisher has fired.
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 160 p0$' '^\[Player\] charged shot et0004'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]' \
  '^\[Player\] action 132 p0$' \
  '^\[Player\] action 141 p0$' \
  '^\[Player\] action 155 p0$' \
  '^\[Player\] rise 1 of the air time$' \
  '^\[Player\] charged shot et0004 kind 0$' \
  '^\[Player\] action 132 p0$' \
  '^\[Player\] action 141 p0$' \
  '^\[Player\] action 160 p0$' \
  '^\[Player\] charged shot et0004 kind 0$'
echo "code 6 set: the pause-press launcher rises and the finisher of P K P fires, each with its charged shot"
