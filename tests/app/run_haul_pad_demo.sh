#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings and a scripted pad: a hand
# press for the scripted catch, none while the soldier is held (a press
# there starts a string whose whole step carries the player into the held
# soldier, and its hit makes it flinch instead of flying), hand presses from
# the fling on, then foot presses. The soldier flung by the catch offers
# the haul (prompt kind 10), a hand press takes it once (the next presses
# mash), a foot press picks the first finisher, which hurls the soldier
# (65). The log shows, in order, the catch's swing, the
# haul (282) with the soldier in its side (78), the first finisher and the
# soldier hurled; 282 starts once and no linked motion is missing.
# Usage: run_haul_pad_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
pad="610 1 80 0 0"
for ((frame = 628; frame <= 682; frame += 6)); do
  pad="$pad, $frame 1 80 0 0"
done
for ((frame = 686; frame <= 902; frame += 8)); do
  pad="$pad, $frame 1 20 0 0"
done
grep -v '^\[DEV_PAD\]' "$game/demo-battle-settings.txt" >"$game/haul-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/haul-settings.txt"
start_zorvane "$exe" "$game" "$game/haul-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 282 finisher 1$' '^\[em0000\] #[0-9]+ action 65$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
shown='^\[(DevPaired|Player|em0000|DevPad)\]'
soldier=$(grep -aoE -m1 '^\[DevPaired\] swinging #[0-9]+' "$game/stderr" | sed -E 's/.*#//' || true)
if [ -z "$soldier" ]; then
  echo "the scripted catch swung no soldier" >&2
  grep -aE "$shown" "$game/stderr" | tail -40 >&2 || true
  exit 1
fi
if grep -aqE '^\[Player\] action [0-9]+: em000e\.dat.pl0010_[0-9a-f]{3}\.mot is missing$' "$game/stderr"; then
  echo "a linked motion is missing from the family pack" >&2
  grep -aE 'pl0010_.*missing' "$game/stderr" >&2 || true
  exit 1
fi
starts=$(grep -acE '^\[Player\] action 282 p0$' "$game/stderr" || true)
if [ "$starts" != 1 ]; then
  echo "the haul started $starts times (once wanted: a mashing press must not take the offer again)" >&2
  grep -aE "$shown" "$game/stderr" | tail -40 >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" "$shown" \
  "^\[DevPaired\] swinging #$soldier: action [0-9]+$" \
  '^\[Player\] action 282 p0$' \
  "^\[em0000\] #$soldier action 78$" \
  '^\[Player\] action 282 finisher 1$' \
  "^\[em0000\] #$soldier action 65$"
echo "a hand press took the haul of the flung soldier #$soldier, a foot press its first finisher, which hurled it"
