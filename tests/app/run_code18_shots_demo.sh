#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its code 18 settings and a scripted pad: the
# hand button pressed after the first soldier's strike has let the player
# go and held. The log shows, in order, the string's first hit (215 p0)
# with its weapon code, the hold's charged shot (237) with its own, and
# the shot it fires (mode 0).
# Usage: run_code18_shots_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80
pad="330 60 $hand 0 0"
grep -v '^\[DEV_PAD\]' "$game/demo-code18-settings.txt" >"$game/code18-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/code18-settings.txt"
start_zorvane "$exe" "$game" "$game/code18-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 237 p0$' '^\[Player\] code 18 shot, mode 0$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]|^\[wp0034\]|struck the player' \
  '^\[Player\] action 215 p0$' \
  '^\[wp0034\] SetActionCode 0$' \
  '^\[Player\] action 237 p0$' \
  '^\[wp0034\] SetActionCode 80$' \
  '^\[Player\] code 18 shot, mode 0$'
echo "code 18 set: a held hand press strings into the charged shot, which fires"
