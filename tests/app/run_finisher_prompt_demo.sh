#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings less the scripted finisher
# key, with "[DEV_GAUGE] 400" (the soldiers offer their finishers only on a
# full gauge) and a scripted pad pressing Y and B together every 30 frames
# (prompt kind 2). The log shows, in order, the gauge filled, one of the
# finishers 295-298 taken from a soldier's offer, that soldier in its
# paired side (80-83) and its death (99), and the spent gauge filled again;
# a finisher with props shows its prop's logged end (et0024's or et0025's
# break, et0027's or et0028's vanish).
# Usage: run_finisher_prompt_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
pad=""
for ((frame = 100; frame < 1060; frame += 30)); do
  pad="${pad:+$pad, }$frame 2 a0 0 0"
done
grep -vE '^\[(DEV_PAD|DEV_PAIRED|DEV_GAUGE)\]' "$game/demo-battle-settings.txt" >"$game/finisher-settings.txt"
printf '[DEV_GAUGE] 400\n[DEV_PAD] %s\n' "$pad" >>"$game/finisher-settings.txt"
start_zorvane "$exe" "$game" "$game/finisher-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 29[5-8] p0$' '^\[em0000\] #[0-9]+ action 99$'
taken=$(grep -aoE -m1 '^\[Player\] action 29[5-8] p0$' "$game/stderr" | sed -E 's/.*action ([0-9]+).*/\1/' || true)
prop=''
case "$taken" in
  295) prop='^\[et0024\] breaks$' ;;
  296) prop='^\[et0025\] breaks$' ;;
  298) prop='^\[et002[78]\] vanishes$' ;;
esac
if [ -n "$prop" ]; then
  wait_for_after "$game/stderr" "$seconds" "^\[Player\] action $taken p0$" "$prop"
fi
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
shown='^\[(Player|em0000|DevPad|et002[4-8])\]|DEV_GAUGE|struck the player'
if [ -z "$taken" ]; then
  echo "no finisher was taken from a soldier's offer" >&2
  grep -aE "$shown" "$game/stderr" | tail -40 >&2 || true
  exit 1
fi
side=$((taken - 215))
soldier=$(awk -v t="^\\\\[Player\\\\] action $taken p0\$" -v s="^\\\\[em0000\\\\] #[0-9]+ action $side\$" \
  '$0 ~ t { f = 1; next } f && $0 ~ s { sub(/^\[em0000\] #/, ""); sub(/ .*/, ""); print; exit }' "$game/stderr")
if [ -z "$soldier" ]; then
  echo "no soldier took its side ($side) of the finisher $taken" >&2
  grep -aE "$shown" "$game/stderr" | tail -40 >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" "$shown" \
  '^\[GameTask\] DEV_GAUGE: gauge kept at 400$' \
  '^\[GameTask\] DEV_GAUGE: gauge filled to 400$' \
  "^\[Player\] action $taken p0$" \
  "^\[em0000\] #$soldier action $side$" \
  '^\[GameTask\] DEV_GAUGE: gauge filled to 400$' \
  "^\[em0000\] #$soldier action 99$"
if [ -n "$prop" ]; then
  expect_in_order "$game/stderr" "$shown" "^\[Player\] action $taken p0$" '^\[et002[4-8]\] made with its model$' "$prop"
fi
echo "a pad took the finisher $taken from soldier #$soldier's offer on a full gauge; the soldier died${prop:+, its prop ended}"
