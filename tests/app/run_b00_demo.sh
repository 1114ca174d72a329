#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its arena settings (the battle arena 0xb00 at
# entry point 0 in the extra chapter's phase) and ZORVANE_LOG=1.
# "cleared": the settings as written (difficulty 2: wave 0's position jump
# gives a 120-second countdown and five hits; the blade, soldiers of 160
# hit points that strike nobody, a scripted pad of hand presses). The log
# shows, in order, the arena's script in challenge mode, the wave set up,
# the rule read, the verse started, the set cleared by the player's hits
# with no failure before, the challenge's verse (verse 1 of the extra
# chapter) graded against the room's limits, the same rank answered by the
# result sequence, and the challenge cleared on leaving. The player HUD
# feed shows the HUD once the set is armed and hides it again after the set
# has fallen.
# "timeout": the same at difficulty 3 without the pad: the rule of key 50
# (a 3-second countdown) runs out, the verse fails and the arena is reset
# for the retry.
# Usage: run_b00_demo.sh ZORVANE DEMODATA STALL [cleared|timeout]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3 mode=${4:-cleared}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
settings="$game/demo-b00-settings.txt"
if [ "$mode" = timeout ]; then
  settings="$game/b00-timeout-settings.txt"
  grep -v '^\[DEV_PAD\]' "$game/demo-b00-settings.txt" >"$settings"
  printf '[DIFFICULTY] 3\n' >>"$settings"
fi
start_zorvane "$exe" "$game" "$settings" "$game/stderr"
shown='^\[(Rb00|Battle|BattleResults)\]'
common=(
  '\[ScenarioManager\] Rb00 runs cRb00'
  '^\[Rb00\] arena: entry point 0, challenge mode$'
  '^\[Rb00\] wave 0: verse 0$'
)
if [ "$mode" = timeout ]; then
  wait_for_line "$game/stderr" "$seconds" '^\[Rb00\] arena reset$'
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  expect_in_order "$game/stderr" "$shown" "${common[@]}" \
    '^\[Rb00\] wave 0 key 50: rule 0 \(0x1\), time 180, hits 5$' \
    '^\[Rb00\] verse 0 started$' \
    '^\[Rb00\] verse 0 failed$' \
    '^\[Rb00\] arena reset$'
  echo "arena: the countdown ran out, the verse failed and the arena was reset"
  exit 0
fi
wait_for_line "$game/stderr" "$seconds" '^\[Rb00\] challenge 0 cleared$'
hidden='^\[PlayerHudFeed\] shown 0 chain 0$'
wait_for_after "$game/stderr" "$seconds" '^\[EnemySet\] room b00: set 0 cleared$' "$hidden"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" "$shown" "${common[@]}" \
  '^\[Rb00\] wave 0 key 0: rule 0 \(0x1\), time 7200, hits 5$' \
  '^\[Rb00\] verse 0 started$' \
  '^\[BattleResults\] verse 1 graded: rank [3-8]$' \
  '^\[Rb00\] verse 0 cleared$' \
  '^\[Rb00\] grade of verse 0: rank [3-8]$' \
  '^\[Rb00\] challenge 0 cleared$'
# The HUD feed: shown with the armed set, hidden after it has fallen.
expect_in_order "$game/stderr" '^\[(PlayerHudFeed|EnemySet)\]' '^\[EnemySet\] room b00: set 0 armed$' \
  '^\[PlayerHudFeed\] shown 1 chain [0-9]+$' '^\[EnemySet\] room b00: set 0 cleared$' "$hidden"
graded=$(grep -aoE '^\[BattleResults\] verse 1 graded: rank [0-9]+$' "$game/stderr" | head -n 1 | grep -oE '[0-9]+$')
answered=$(grep -aoE '^\[Rb00\] grade of verse 0: rank [0-9]+$' "$game/stderr" | head -n 1 | grep -oE '[0-9]+$')
if [ "$graded" != "$answered" ]; then
  echo "the verse was graded rank $graded but the result sequence answered rank $answered" >&2
  exit 1
fi
if ! grep -aqE '^\[em0000\] type 1 class 0 hp 160 entry 6$' "$game/stderr"; then
  echo "no soldier of the settings' 160 hit points was made" >&2
  exit 1
fi
if grep -aq '^\[Rb00\] verse 0 failed$' "$game/stderr"; then
  echo "the verse failed before the player cleared the set" >&2
  grep -aE "$shown" "$game/stderr" >&2 || true
  exit 1
fi
echo "arena: the player's hits cleared the set, the verse was graded rank $graded and the challenge cleared"
