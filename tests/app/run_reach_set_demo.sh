#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its arena settings (no enemy strikes the
# player there), hand weapon code 3 ("WHIP") and a scripted pad: three hand
# presses 18 frames apart, then the hand button held 60 frames from a
# press. The log shows, in order, the three string hits (action 116,
# parameters 0-2) and the held strike (116 p0 again).
# Usage: run_reach_set_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80
pad="200 1 $hand 0 0, 218 1 $hand 0 0, 236 1 $hand 0 0, 400 60 $hand 0 0"
grep -v '^\[DEV_PAD\]' "$game/demo-arena-settings.txt" >"$game/reach-settings.txt"
printf '[WEP_A_HAND] WHIP\n[DEV_PAD] %s\n' "$pad" >>"$game/reach-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/reach-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
expected=(
  '^\[Player\] action 116 p0$'
  '^\[Player\] action 116 p1$'
  '^\[Player\] action 116 p2$'
  '^\[Player\] action 116 p0$'
)
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  if [[ $(grep -acE '^\[Player\] action 116 p0$' "$game/stderr") -ge 2 ]]; then
    sleep 2
    break
  fi
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [[ -z "$found" ]]; then
    echo "missing after line $line: $want" >&2
    grep -aE '^\[Player\]' "$game/stderr" | head -40 >&2
    exit 1
  fi
  line=$((line + found))
done
echo "reach set: strings and the held strike logged"
