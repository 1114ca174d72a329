#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its bm0022 settings (room 0x280 with the car
# bm0022 just ahead of the player's start; a pad that taps the hand button).
# The log shows the car set up intact, struck dented (stage 1) and then
# wrecked (stage 2), once each; it never goes away, and its packs load.
# Usage: run_car_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-bm0022-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[bm0022\] stage 2$' 1
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[bm0022\]' \
  '^\[bm0022\] stands, hp 1000 stage 0$' \
  '^\[bm0022\] stage 1$' \
  '^\[bm0022\] stage 2$'
for stage in 1 2; do
  if [ "$(grep -acE "^\[bm0022\] stage $stage$" "$game/stderr")" != 1 ]; then
    echo "stage $stage not once" >&2
    grep -aE '^\[bm0022\]' "$game/stderr" >&2 || true
    exit 1
  fi
done
if grep -aE '^\[bm0022\] explodes' "$game/stderr"; then
  echo "the struck car exploded" >&2
  exit 1
fi
if grep -aE 'not loaded \(0xc0022\)|not loaded \(0x57000\)|gm7000.*is missing' "$game/stderr"; then
  echo "the car's packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the strikes turned the car dented, then wrecked, once each; it stayed"
