#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its em0070 settings (room 0x191 with only set
# 10 armed: two em0070 and three em0073 ahead of the player's start). The
# log shows the set armed and each of the five made with its hit points in
# start mode 0; their packs load; an attack (13-20, 23-28) starts and a
# strike lands on the player (its vitality falls); the em0073 leader (32)
# and its two partners (33) fuse: it grows to full scale, comes out with
# 15000 hit points and the partners are removed (50); an armour stage
# breaks (the settings have the player strike every 40 frames).
# Usage: run_em0070_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-em0070-settings.txt" "$game/stderr"
made='^\[em0070\] id 2007[03] hp [0-9]+ mode 0$'
attack='^\[em0070\] #[0-9]+ action (1[3-9]|20|2[3-8])$'
struck='^\[HudGauge\] vitality [0-9]+ -> [0-9]+'
fusion='^\[em0070\] #[0-9]+ fusion scale 1\.00$'
fused='^\[em0070\] #[0-9]+ fused: hp 15000$'
armour='^\[em0070\] armour stage [0-9]+$'
wait_for_after "$game/stderr" "$seconds" "$attack" "$struck"
wait_for_line "$game/stderr" "$seconds" "$fused"
wait_for_line "$game/stderr" "$seconds" "$armour"
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(EnemySet|DevEnemySet)\]' \
  '^\[DevEnemySet\] only set 10 arms$' \
  '^\[EnemySet\] room 191: set 10 armed$'
count=$(grep -acE '^\[em0070\] id 20070 hp 15000 mode 0$' "$game/stderr" || true)
if [ "$count" -ne 2 ]; then
  echo "expected two em0070 with 15000 hit points, saw $count" >&2
  exit 1
fi
if grep -aE '^\[EnemySet\] room 191: set [1-9] armed$' "$game/stderr"; then
  echo "a set other than 10 armed" >&2
  exit 1
fi
if grep -aE '^\[em0070\] .*(does not load|no variant)' "$game/stderr"; then
  echo "an em0070 pack does not load" >&2
  exit 1
fi
grep -aE "$made" "$game/stderr" >/dev/null
expect_in_order "$game/stderr" '^\[(em0070|HudGauge)\]' \
  '^\[em0070\] id 20073 hp 5000 mode 0$' \
  "$attack" \
  "$struck"
leader=$(grep -aoE '^\[em0070\] #[0-9]+ action 32$' "$game/stderr" | head -1 | sed -E 's/^\[em0070\] #([0-9]+).*/\1/')
if [ -z "$leader" ]; then
  echo "no em0070 led a fusion (action 32)" >&2
  exit 1
fi
expect_in_order "$game/stderr" "^\\[em0070\\] #$leader " \
  "^\\[em0070\\] #$leader action 32$" \
  "^\\[em0070\\] #$leader fusion scale 1\\.00$" \
  "^\\[em0070\\] #$leader fused: hp 15000$"
joined=$(grep -acE '^\[em0070\] #[0-9]+ action 33$' "$game/stderr" || true)
removed=$(grep -acE '^\[em0070\] #[0-9]+ action 50$' "$game/stderr" || true)
if [ "$joined" -ne 2 ] || [ "$removed" -lt 2 ]; then
  echo "expected two partners (33) drained and removed (50), saw $joined and $removed" >&2
  exit 1
fi
grep -aE "$fusion" "$game/stderr" >/dev/null
if ! grep -aqE "$armour" "$game/stderr"; then
  echo "no armour stage broke" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "set 10 alone armed; two em0070 with 15000 hit points and three em0073 with 5000 were made in start mode 0; an attack struck the player; the em0073 leader fused with its two partners and grew; an armour stage broke"
