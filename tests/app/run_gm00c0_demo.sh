#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm00c0 settings (room 0x260 with a
# throwable breakable just ahead of the player's start and a damaged one
# to the side, the pillar gm0050 beside the first; a pad that taps the hand
# button). The log shows both set up, the one ahead struck to half (its
# damaged mesh) and then burst, once; the one to the side is never struck.
# The pillar breaks once and its piece gm0051 falls and lies. The packs load.
# Usage: run_gm00c0_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm00c0-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm00c0\] burst action 4$' 1
wait_for_count "$game/stderr" "$seconds" '^\[gm0051\] lies$' 1
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[gm00c0\]' \
  '^\[gm00c0\] set up hp 1000 mesh 0$' \
  '^\[gm00c0\] damaged hp [0-9]+$' \
  '^\[gm00c0\] burst action 4$'
if [ "$(grep -acE '^\[gm00c0\] set up hp 1 mesh 2$' "$game/stderr")" != 1 ]; then
  echo "the damaged one to the side was not set up" >&2
  exit 1
fi
if [ "$(grep -acE '^\[gm00c0\] (burst|damaged)' "$game/stderr")" != 2 ]; then
  echo "not one damage switch and one burst" >&2
  grep -aE '^\[gm00c0\]' "$game/stderr" >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" '^\[gm005[01]\]' \
  '^\[gm0050\] broken: piece falls [0-3]$' \
  '^\[gm0051\] falls on motion 00[0-3]$' \
  '^\[gm0051\] lies$'
if [ "$(grep -acE '^\[gm0050\] broken' "$game/stderr")" != 1 ]; then
  echo "the pillar did not break once" >&2
  exit 1
fi
if grep -aE 'not loaded \(0x5005[01]\)|gm0051.*is not loaded' "$game/stderr"; then
  echo "the pillar's packs do not load" >&2
  exit 1
fi
if grep -aE 'not loaded \(0x500c0\)|not loaded \(0x57001\)|gm7001.*is missing' "$game/stderr"; then
  echo "the gm00c0 packs do not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the strikes took the breakable ahead to its damaged mesh and burst it once; the pillar broke once and its piece fell"
