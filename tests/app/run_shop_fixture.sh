#!/usr/bin/env bash
# Writes the demo game folder with the shop's fixture over it (demodata
# --game, then --shop): room 0xf00's pack without events and settings that
# start the game in the shop with 5000 to pay and a scripted menu. The log
# shows the arrival's events playing as nothing, the main menu, item 3
# bought from the money word, and the trial of technique 18 with the
# practice em0000 (variant 12) placed.
# Usage: run_shop_fixture.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --shop "$game"
cd "$game"
last='^\[Rf00\] practice enemy placed \(variant 12, practice settings\)$'
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/shop-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  grep -aqE "$last" "$game/stderr" && break
  kill -0 "$pid" 2>/dev/null || break
done
sleep 1
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
line=0
for want in '\[ScenarioManager\] Rf00 runs cRf00' '^\[Rf00\] event 0$' \
  'soft event 00: room f00 has no such entry \(0\); it plays as nothing' '^\[Rf00\] arrival done: visit 1$' \
  '^\[Rf00\] main menu$' '^\[Rf00\] list 2: 11 items, money 5000$' '^\[Rf00\] bought item 3 of list 2: money 3000$' \
  '^\[Rf00\] trial of technique 18 begins$' "$last"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "missing after line $line: $want" >&2
    grep -a 'Rf00\|ShopInput' "$game/stderr" | head -60 >&2
    exit 1
  fi
  line=$((line + found))
done
echo "shop fixture: arrival without events, item 3 bought, the trial's practice enemy placed"
