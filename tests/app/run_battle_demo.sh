#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings (room 0x190, no walk, no
# tour) and ZORVANE_LOG=1. The log shows, in order, the battle room loaded
# and started, its enemy set loaded and armed round the player, two
# soldiers made (type 1, class 0, 2000 hit points, entry kind 6) and one of
# them waiting in the fight (action 4) and approaching the player (action
# 5), then a soldier striking with action 12 and a strike landing on the
# player, whose vitality falls below 2000; the third waits behind the set's
# active limit until a soldier is finished. The second set arms with it and sends its three
# movers at once: one appears in place (entry kind 1, action 107), one
# drops in from above (16, action 116), one rises and circles the player
# (21, action 45). The player HUD feed shows the HUD once the set is armed
# round the player.
# Usage: run_battle_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/demo-battle-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
soldier='^\[em0000\] type 1 class 0 hp 2000 entry 6$'
wait_in_fight='^\[em0000\] #[0-9]+ action 4$'
approach='^\[em0000\] #[0-9]+ action 5$'
strike='^\[em0000\] #[0-9]+ action 12$'
struck='^\[em0000\] #[0-9]+ action 1[235] struck the player: vitality 1?[0-9]{1,3}$'
movers=('^\[em0000\] type 1 class 0 hp [0-9]+ entry 1$' '^\[em0000\] #[0-9]+ action 107$'
  '^\[em0000\] type 1 class 0 hp [0-9]+ entry 16$' '^\[em0000\] #[0-9]+ action 116$'
  '^\[em0000\] type 1 class 0 hp [0-9]+ entry 21$' '^\[em0000\] #[0-9]+ action 45$')
all_movers()
{
  local want
  for want in "${movers[@]}"; do
    grep -aqE "$want" "$game/stderr" || return 1
  done
}
paired_end='^\[DevPaired\] (#[0-9]+ finished|stopped)'
# A soldier waits, one approaches, one strikes with 12 and a strike lands,
# in that order (12 comes once the third soldier is in the fight).
fought()
{
  local line=0 want n
  for want in "$wait_in_fight" "$approach" "$strike" "$struck"; do
    n=$(tail -n +"$((line + 1))" "$game/stderr" | grep -anE -m1 "$want" | cut -d: -f1 || true)
    [ -n "$n" ] || return 1
    line=$((line + n))
  done
}
# Stop once two soldiers are there and have fought so, the movers have
# entered, the scripted finisher has ended and 60 frames more have been
# presented (the finished soldier traces its action at its next update), or
# when the program stalls.
battle_played()
{
  [ "$(grep -ac "$soldier" "$game/stderr" || true)" -ge 2 ] && fought && all_movers &&
    grep -aqE "$paired_end" "$game/stderr"
}
if wait_progress "$seconds" "$game/stderr" battle_played; then
  wait_for_more_frames "$game/stderr" "$seconds" 60
fi
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
expected=(
  '\[AppInit\] developer settings .*: 3 items'
  'R190 loaded'
  '\[EnemySetTable\] room 190: 2 sets loaded'
  'R190 started'
  '\[EnemySet\] room 190: set 1 armed'
  "$soldier"
  "$soldier"
  "$wait_in_fight"
  "$approach"
  "$strike"
  "$struck"
)
# Each pattern of the arguments on a line of its own, in that order.
in_order() { expect_in_order "$game/stderr" . "$@"; }
in_order "${expected[@]}"
# The HUD feed: shown once soldiers are near the player.
in_order '^\[EnemySet\] room 190: set 1 armed$' '^\[PlayerHudFeed\] shown 1 chain [0-9]+$'
# Until the scripted finisher kills one, the set's active limit.
finisher=$(grep -anE -m1 '^\[DevPaired\] finisher on ' "$game/stderr" | cut -d: -f1 || true)
n=$(head -n "${finisher:-$(wc -l <"$game/stderr")}" "$game/stderr" | grep -ac "$soldier" || true)
if [ "$n" -ne 2 ]; then
  echo "$n soldiers made, not the set's active limit of 2" >&2
  cat "$game/stderr" >&2
  exit 1
fi
# The movers' set, armed after the first, each mover made and then in its
# first action.
for ((k = 0; k < ${#movers[@]}; k += 2)); do
  made=$(grep -anE -m1 "${movers[k]}" "$game/stderr" | cut -d: -f1 || true)
  entered=$(grep -anE -m1 "${movers[k + 1]}" "$game/stderr" | cut -d: -f1 || true)
  if [ -z "$made" ] || [ -z "$entered" ] || [ "$entered" -lt "$made" ]; then
    echo "no mover made and entering: ${movers[k]} then ${movers[k + 1]}" >&2
    cat "$game/stderr" >&2
    exit 1
  fi
done
if ! grep -aqE '^\[EnemySet\] room 190: set 2 armed$' "$game/stderr"; then
  echo "the movers' set 2 was not armed" >&2
  cat "$game/stderr" >&2
  exit 1
fi
# The scripted catch and finisher: the key's steps in order, and the
# soldiers' traces in order (a soldier traces its action at its next
# update, before or after the key's line).
caught=$(grep -aoE -m1 '^\[DevPaired\] caught #[0-9]+: action 89$' "$game/stderr" | sed -E 's/.*#([0-9]+):.*/\1/' || true)
finished=$(grep -aoE -m1 '^\[DevPaired\] finisher on #[0-9]+: action 80$' "$game/stderr" | sed -E 's/.*#([0-9]+):.*/\1/' || true)
if [ -z "$caught" ] || [ -z "$finished" ]; then
  echo "the scripted key caught no soldier or started no finisher" >&2
  cat "$game/stderr" >&2
  exit 1
fi
in_order "^\[DevPaired\] caught #$caught: action 89$" "^\[DevPaired\] swinging #$caught: action 90$" \
  "^\[DevPaired\] let go #$caught: action 6[35]$" "^\[DevPaired\] finisher on #$finished: action 80$" \
  "^\[DevPaired\] #$finished finished: action 99$"
in_order "^\[em0000\] #$caught action 89$" "^\[em0000\] #$caught action 90$" "^\[em0000\] #$caught action 6[35]$" \
  "^\[em0000\] #$finished action 80$" "^\[em0000\] #$finished action 99$"
echo "the battle room loads and starts, its set arms round the player and sends two soldiers, which wait, approach and strike it, and the HUD shows; the movers' set sends one appearing, one dropping in and one circling; a soldier is caught, swung and let go, and another finished"
