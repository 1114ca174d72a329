#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its platform settings (room 0x2a0: two gm0335
# bobbing in the pit ahead of the player's start, the device gm0303 turning
# beside it; a pad that walks the player off the pit's edge onto the nearer
# platform, then the developer command 2 to the room's gimmicks). The log
# shows, in order, the landing's dip (once), the command given to the three
# gimmicks, and each platform's fade out and its end, hidden; the packs load.
# Usage: run_platform_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-platform-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[gm0335\] hidden$' 2
stop_zorvane "$pid"
shown='^\[(gm0335|gm0303|DevPad|DevGimmickCommand)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[gm0335\] landed dip$' \
  '^\[DevGimmickCommand\] command 2 to 3 gimmicks$' \
  '^\[gm0335\] fade out$' \
  '^\[gm0335\] hidden$'
for line in 'fade out' 'hidden'; do
  if [ "$(grep -acE "^\[gm0335\] $line\$" "$game/stderr")" != 2 ]; then
    echo "the platforms did not log '$line' twice" >&2
    grep -aE "$shown" "$game/stderr" >&2 || true
    exit 1
  fi
done
if [ "$(grep -acE '^\[gm0335\] landed dip$' "$game/stderr")" != 1 ]; then
  echo "the player did not land on a platform once" >&2
  grep -aE "$shown" "$game/stderr" >&2 || true
  exit 1
fi
if grep -aE '^\[(gm0335|gm0303|ObjFileManager)\] .*(does not load|not loaded \(0x503(35|03)\))' "$game/stderr"; then
  echo "a platform pack does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the player landed on a bobbing platform, which dipped; the command faded both platforms out"
