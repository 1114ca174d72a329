#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its bird settings (room 0x2b0: three et0100
# birds perched ahead of the player's start, an et0110 farther off, an
# et0106 beside them). The birds' packs and their motions' pack load; the
# settings' pad runs the player up to them: its footsteps' markers startle
# all four and the log names each take-off; once the pad has run the
# player back away, the et0106 comes back to its perch.
# Usage: run_birds_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-birds-settings.txt" "$game/stderr"
takeoff='^\[et0100\] #[0-9]+ takes off$'
back='^\[et0106\] #[0-9]+ returns to its perch$'
wait_for_line "$game/stderr" "$seconds" "$back"
stop_zorvane "$pid"
if grep -aE '^\[et010[06]\] .*does not load|^\[ObjFileManager\] et01(00|05|06|10): ' "$game/stderr"; then
  echo "a bird's pack does not load" >&2
  exit 1
fi
n=$(grep -acE "$takeoff" "$game/stderr" || true)
if [ "$n" -lt 3 ]; then
  echo "the running player startled $n of the three birds" >&2
  grep -aE '^\[(et0100|et0110|DevPad|ObjFileManager)\]' "$game/stderr" | tail -20 >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" '^\[(et0106|DevPad)\]' '^\[et0106\] #[0-9]+ takes off$' "$back"
fail_on_sanitizer_report "$game/stderr"
