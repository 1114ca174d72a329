#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its code 18 settings (the battle room, hand
# weapon code 18 in both slots, techniques 8, 10, 11 and 12) and a scripted
# pad of stick gestures with a press each (the soldiers start no attack):
# the stick spun through all eight directions and a hand press
# (the guard burst, 229), a repeated push ahead and a hand press (the probe
# strike, 239), the same with a foot press (the lunge, 220), and with the
# lock held the stick pulled away from the locked soldier and a hand press
# (the hand back strike, 242). The second set: the same pull with a foot press (the foot back
# strike, 241), then a jump, the spin and a hand press (the air dive, 240).
# The log shows each action in order with its weapon code.
# Usage: run_code18_techniques_demo.sh ZORVANE DEMODATA STALL [SET]
# (SET 1, the default, or 2)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3 set=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
# spin FRAME: the stick full through the eight directions, two frames each.
spin()
{
  local frame=$1 d steps=""
  for d in "0 1" "0.7 0.7" "1 0" "0.7 -0.7" "0 -1" "-0.7 -0.7" "-1 0" "-0.7 0.7"; do
    steps="${steps:+$steps, }$frame 2 0 $d"
    frame=$((frame + 2))
  done
  echo "$steps"
}
hand=80 foot=20 lock=2000 jump=10
if [ "$set" = 2 ]; then
  pad="290 30 $lock 0 0, 300 10 0 0 -1, 305 1 $foot 0 0"
  pad="$pad, 400 1 $jump 0 0, $(spin 404), 418 1 $hand 0 0"
  last='^\[Player\] action 240 p0$' code='^\[wp0034\] SetActionCode 85$'
  order=('^\[GameTask\] DEV_TECHNIQUES: technique 11 owned$'
    '^\[Player\] action 241 p0$' '^\[wp0034\] SetActionCode 44$'
    "$last" "$code")
  what="the foot back strike and the air dive"
else
  pad="$(spin 300), 314 1 $hand 0 0"
  pad="$pad, 400 3 0 0 1, 406 3 0 0 1, 407 1 $hand 0 0"
  pad="$pad, 560 3 0 0 1, 566 3 0 0 1, 567 1 $foot 0 0"
  # The probe strike and the lunge carry the player past the soldiers
  # (8 ahead of the start): the locked one is behind, away from it is ahead.
  pad="$pad, 690 30 $lock 0 0, 700 10 0 0 1, 705 1 $hand 0 0"
  last='^\[Player\] action 242 p0$' code='^\[wp0034\] SetActionCode 19$'
  order=('^\[GameTask\] DEV_TECHNIQUES: technique 11 owned$'
    '^\[Player\] action 229 p0$' '^\[wp0034\] SetActionCode 54$'
    '^\[Player\] action 239 p0$' '^\[wp0034\] SetActionCode 84$'
    '^\[Player\] action 220 p0$' '^\[wp0034\] SetActionCode 38$'
    "$last" "$code")
  what="the guard burst, the probe strike, the lunge and the hand back strike"
fi
grep -v '^\[DEV_PAD\]' "$game/demo-code18-settings.txt" >"$game/techniques-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/techniques-settings.txt"
# The soldiers start no attack: a strike landing in a press would break it.
printf '[DEV_NO_STRIKES] 1\n' >>"$game/techniques-settings.txt"
start_zorvane "$exe" "$game" "$game/techniques-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" "$last" "$code"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]|^\[wp0034\]|struck the player' "${order[@]}"
echo "code 18 techniques: $what from their gestures"
