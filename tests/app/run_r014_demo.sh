#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its room 0x014 settings (the debug arena class
# on a floor of its own, "et0007.dat" in the folder). The log shows the
# room's four et0007 pieces made at their points, then each playing its
# two motions in turn: motion 0, motion 1, motion 0 again.
# Usage: run_r014_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-r014-settings.txt" "$game/stderr"
made='^\[et0007\] 60007 made: variant 0 at '
again='^\[et0007\] #[0-9]+ motion 0$'
# Four pieces made, and each back at its first motion once.
wait_for_count "$game/stderr" "$seconds" "$again" 8
stop_zorvane "$pid"
points=('-6.00 5.00 9.00' '115.00 44.00 23.00' '136.00 25.00 -15.00' '143.00 -6.00 8.00')
for p in "${points[@]}"; do
  if ! grep -aqE "${made}${p}$" "$game/stderr"; then
    echo "no et0007 piece made at $p" >&2
    grep -aE '^\[(et0007|ObjFileManager)\]' "$game/stderr" >&2 || true
    exit 1
  fi
done
pieces=$(grep -aoE '^\[et0007\] #[0-9]+ motion' "$game/stderr" | sort -u | wc -l)
if [ "$pieces" -ne 4 ]; then
  echo "$pieces pieces play their motions, not 4" >&2
  exit 1
fi
# Each piece: motion 0, then 1, then 0 again, in that order.
for id in $(grep -aoE '^\[et0007\] #[0-9]+ motion' "$game/stderr" | sort -u | sed -E 's/.*#([0-9]+) motion/\1/'); do
  order=$(grep -aE "^\[et0007\] #$id motion [01]$" "$game/stderr" | head -3 | grep -oE '[01]$' | tr -d '\n')
  if [ "$order" != "010" ]; then
    echo "piece #$id plays its motions as $order, not 0, 1, 0" >&2
    exit 1
  fi
done
fail_on_sanitizer_report "$game/stderr"
echo "room 0x014's four et0007 pieces stand at their points and play their two motions in turn"
