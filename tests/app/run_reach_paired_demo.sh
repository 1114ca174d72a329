#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings less the scripted pad and
# paired keys, the soldiers' strikes held, hand weapon code 3 ("WHIP"), the
# hand button held from frame 300 and "[DEV_OFFERED_HOLD] 300": the first
# soldier within reach offers its hold. The log shows, in order, the
# paired finisher (131) taken with that soldier and the soldier in its
# paired side (87).
# Usage: run_reach_paired_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
grep -vE '^\[(DEV_PAD|DEV_PAIRED)\]' "$game/demo-battle-settings.txt" >"$game/reach-paired-settings.txt"
printf '[WEP_A_HAND] WHIP\n[DEV_NO_STRIKES] 1\n[DEV_PAD] 300 200 80 0 0\n[DEV_OFFERED_HOLD] 300\n' \
  >>"$game/reach-paired-settings.txt"
start_zorvane "$exe" "$game" "$game/reach-paired-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[DevPaired\] offered hold with' '^\[em0000\] #[0-9]+ action 87$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
held=$(grep -aoE -m1 '^\[DevPaired\] offered hold with #[0-9]+' "$game/stderr" | sed -E 's/.*#//' || true)
if [ -z "$held" ]; then
  echo "no soldier offered its hold" >&2
  grep -aE '^\[(Player|DevPaired)\]' "$game/stderr" | tail -20 >&2
  exit 1
fi
expect_in_order "$game/stderr" "^\\[(Player|DevPaired)\\]|^\\[em0000\\] #$held " \
  "^\\[DevPaired\\] offered hold with #$held: player action 131$" \
  '^\[Player\] action 131 p0$' \
  "^\\[em0000\\] #$held action 87$"
echo "reach set: the offered hold started the paired finisher with soldier #$held"
