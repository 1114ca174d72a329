#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings, hand weapon code 9
# ("NUNCHUK") and a scripted pad: a hand press, the hand button held 80
# frames, then five presses 16 frames apart. The log shows, in order, a
# string hit (action 195) with the weapon's motion 8, the charged
# shot (212) with its charge loop (motion 33) and its release (34), and the
# next string's first hit. (Whether the later presses chain into the string's
# fourth hit and the flurry depends on how late the loaded machine's frames
# run; the set's tests check those on the fixture player.)
# Usage: run_wp00a3_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80
pad="200 1 $hand 0 0, 300 80 $hand 0 0"
pad="$pad, 500 1 $hand 0 0, 516 1 $hand 0 0, 532 1 $hand 0 0, 548 1 $hand 0 0, 564 1 $hand 0 0"
grep -v '^\[DEV_PAD\]' "$game/demo-battle-settings.txt" >"$game/wp00a3-settings.txt"
printf '[WEP_A_HAND] NUNCHUK\n[DEV_PAD] %s\n' "$pad" >>"$game/wp00a3-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/wp00a3-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  # Until a string starts again after the charged shot's release.
  if awk '/^\[wp0003\] SetMotion 34$/ { f = 1 } f && /^\[Player\] action 195 p0$/ { m = 1; exit } END { exit !m }' \
    "$game/stderr"; then
    break
  fi
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expected=(
  '^\[Player\] action 195 p0$'
  '^\[wp0003\] SetMotion 8$'
  '^\[Player\] action 212 p0$'
  '^\[wp0003\] SetMotion 33$'
  '^\[wp0003\] SetMotion 34$'
  '^\[Player\] action 195 p0$'
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [[ -z "$found" ]]; then
    echo "missing after line $line: $want" >&2
    grep -aE '^\[(Player|wp0003)\]' "$game/stderr" | head -40 >&2
    exit 1
  fi
  line=$((line + found))
done
echo "wp00a3 set: string and charged shot logged"
