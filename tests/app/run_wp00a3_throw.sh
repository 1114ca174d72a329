#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings, hand weapon code 9
# ("NUNCHUK"), technique 11 owned and a scripted pad: the stick swept once
# round (two frames in each of seven directions) and let go, then a hand
# press, four times (the pad takes at most 32 steps). The log shows, in
# order, the throw (action 199) with the weapon's motion 16 and, once the
# copy is back, the catch (201) with its motion 17.
# Usage: run_wp00a3_throw.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 pad=""
# Four tries 130 frames apart; the soldiers start no attack (a strike in a
# press, or on the player while the copy is out, would hold the throw or its
# catch by how the run's frames fall); a later try throws again or, while
# the copy is out, strikes.
for start in 200 330 460 590; do
  f=$start
  for xy in "1 0" "0.7 0.7" "0 1" "-0.7 0.7" "-1 0" "-0.7 -0.7" "0 -1"; do
    pad="$pad$f 2 0 $xy, "
    f=$((f + 2))
  done
  pad="$pad$((f + 2)) 1 $hand 0 0, "
done
pad=${pad%, }
grep -v '^\[DEV_PAD\]' "$game/demo-battle-settings.txt" >"$game/wp00a3-throw-settings.txt"
printf '[WEP_A_HAND] NUNCHUK\n[DEV_TECHNIQUES] 11\n[DEV_NO_STRIKES] 1\n[DEV_PAD] %s\n' "$pad" >>"$game/wp00a3-throw-settings.txt"
start_zorvane "$exe" "$game" "$game/wp00a3-throw-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 199 p0$' '^\[wp0003\] SetMotion 17$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[(Player|wp0003|GameTask)\]|struck the player' \
  '^\[GameTask\] DEV_TECHNIQUES: technique 11 owned$' \
  '^\[Player\] action 199 p0$' \
  '^\[wp0003\] SetMotion 16$' \
  '^\[Player\] action 201 p0$' \
  '^\[wp0003\] SetMotion 17$'
echo "wp00a3 set: the weapon thrown and caught"
