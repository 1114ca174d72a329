#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its weapon families settings (room 0x191: the
# battle room's floor with one em0000 carrying the shield wp010a and an
# em0040 carrying the wp0126 pair, and a scripted pad of held whip strikes)
# until the shield breaks. The log shows, in order, the soldier made, the
# holder carrying the pair on bone 12, throwing it and the pair back on the
# bone; the strikes take the shield's four parts in order, each named once
# (meshes 4, 7, 13 and 14 at 80, 60, 40 and 20 % of its 5000 hit points),
# then the shield is destroyed; nine catches leave the player free (no
# pausing achievement notice) and no family's model is missing.
# Usage: run_weapon_families_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-families-settings.txt" "$game/stderr"
destroyed='^\[wp010a\] destroyed$'
back='^\[holder\] 20040: the wp0126 pair is back on bone 12$'
both_shown() { log_has "$game/stderr" "$destroyed" && log_has "$game/stderr" "$back"; }
wait_progress "$seconds" "$game/stderr" both_shown || true
stop_zorvane "$pid"
shown='^\[(wp010a|holder|em0000|em0040|wp0126|Player)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[em0000\] type 1 class 0 hp 20000 entry 6$' \
  '^\[holder\] 20040 carries the wp0126 pair on bone 12$' \
  '^\[holder\] 20040 threw the wp0126 pair from bone 12 \(throw 1\)$' \
  "$back"
# Each part at its threshold or within one strike below it.
expect_in_order "$game/stderr" "$shown" \
  '^\[wp010a\] part 1 \(mesh 4\) gone at (4000|3[0-9]{3}) of 5000 hit points$' \
  '^\[wp010a\] part 2 \(mesh 7\) gone at (3000|2[0-9]{3}) of 5000 hit points$' \
  '^\[wp010a\] part 3 \(mesh 13\) gone at (2000|1[0-9]{3}) of 5000 hit points$' \
  '^\[wp010a\] part 4 \(mesh 14\) gone at (1000|[0-9]{1,3}) of 5000 hit points$' \
  "$destroyed"
for part in 1 2 3 4; do
  if [ "$(grep -acE "^\[wp010a\] part $part " "$game/stderr")" != 1 ]; then
    echo "the shield's part $part was not named once" >&2
    grep -aE '^\[wp010a\]' "$game/stderr" >&2 || true
    exit 1
  fi
done
if [ "$(grep -acE "$destroyed" "$game/stderr")" != 1 ]; then
  echo "the shield was not destroyed once" >&2
  exit 1
fi
if grep -aqE '^\[Achievements\] .* unlocked$' "$game/stderr"; then
  echo "an achievement's notice paused the run" >&2
  exit 1
fi
if grep -aE '^\[(wp010a|wp0126|wp0127|em0040)\] .*does not load' "$game/stderr"; then
  echo "a weapon family's model does not load" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the holder threw the wp0126 pair and it came back to bone 12; the whip's strikes took the shield's four parts at 80, 60, 40 and 20 % and broke it"
