#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its claw settings (the battle room, hand and
# foot weapon code 6, "CLOW") and a scripted pad: a hand press held 80
# frames, then, after the strike's string window, a foot press held 80
# frames. The log shows, in order, the first hand strike (action 132
# p0), the burst's charged shot (its et0004 named in the log) and the first
# foot kick of the first foot form (137 p0) with its charged shot.
# Usage: run_code6_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20
pad="200 80 $hand 0 0, 320 80 $foot 0 0"
# The claw settings: the battle room without its paired catch (it would
# take the kick), hand and foot code 6.
cp "$game/demo-claw-settings.txt" "$game/code6-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/code6-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/code6-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  # Until the kick's burst has fired.
  if awk '/^\[Player\] action 137 p0$/ { f = 1 } f && /^\[Player\] charged shot et0004/ { m = 1; exit } END { exit !m }' \
    "$game/stderr"; then
    break
  fi
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expected=(
  '^\[Player\] action 132 p0$'
  '^\[Player\] charged shot et0004 kind 0$'
  '^\[Player\] action 137 p0$'
  '^\[Player\] charged shot et0004 kind 2$'
)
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
echo "code 6 set: held strike and kick with their charged shots logged"
