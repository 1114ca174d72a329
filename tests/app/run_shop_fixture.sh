#!/usr/bin/env bash
# Writes the demo game folder with the shop's fixture over it (demodata
# --game, then --shop): room 0xf00's pack without events and settings that
# start the game in the shop with 5000 to pay and a scripted menu. The log
# shows the arrival's events playing as nothing, the first visit's unlock
# notice (unlock 16) answered by the script, the main menu, item 3 bought
# from the money word, and the trial of technique 18 with the practice
# em0000 (variant 12) placed. With the same settings on an empty game folder
# no shop opens, no notice shows and the program runs on.
# Usage: run_shop_fixture.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
game=$(zv_temp_dir)
empty=$(zv_temp_dir)
zv_remove_on_exit "$game" "$empty"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --shop "$game"
cd "$game"
last='^\[Rf00\] practice enemy placed \(variant 12, practice settings\)$'
start_zorvane "$exe" "$game" "$game/shop-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" "$last"
stop_zorvane "$pid"
expect_in_order "$game/stderr" 'Rf00|ShopInput|Result010' '\[ScenarioManager\] Rf00 runs cRf00' '^\[Rf00\] event 0$' \
  'soft event 00: room f00 has no such entry \(0\); it plays as nothing' '^\[Result010\] notice of unlock 16$' \
  '^\[ShopInput\] frame 150: trigger 0x10 direction 0x0$' '^\[Result010\] unlock 16 answered$' \
  '^\[Rf00\] arrival done: visit 1$' \
  '^\[Rf00\] main menu$' '^\[Rf00\] list 2: 11 items, money 5000$' '^\[Rf00\] bought item 3 of list 2: money 3000$' \
  '^\[Rf00\] trial of technique 18 begins$' "$last"
cp "$game/shop-settings.txt" "$empty/shop-settings.txt"
expect_nothing_on_empty "$exe" "$empty" "$empty/shop-settings.txt" "$empty/stderr" "$seconds" \
  '^\[Rf00\] (main menu|list)|^\[Result010\]' "the shop opened"
echo "shop fixture: arrival without events, its notice answered, item 3 bought, the trial's practice enemy placed; on an empty folder no shop"
