#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its foot code 8 settings (the first room of
# stage 1, the skates on the foot) and a scripted pad: a foot press held 20
# frames; a long run forward (260 frames) and, the stick eased below 720, a
# foot press; standing still, a foot press; then, on a new run, the stick
# circled twice round. The log shows, in order, the kick string's opener
# (183 p0) turned into the kick flurry (186 p0) by the hold, the dash jump
# kick (184 p0) from the long run, the plain opener once the run is over
# (the run's dash-ready flag does not outlast it) and the stick spin from
# the circled stick (185 p0).
# Usage: run_kick8_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
foot=20
pad="60 20 $foot 0 0, 150 260 0 0 1, 410 10 $foot 0 0.5, 640 10 $foot 0 0, 740 60 0 0 1"
# Two rounds of the stick through its eight directions, 3 frames each.
frame=800
for round in 1 2; do
  for xy in "0 1" "0.707 0.707" "1 0" "0.707 -0.707" "0 -1" "-0.707 -0.707" "-1 0" "-0.707 0.707"; do
    pad="$pad, $frame 3 0 $xy"
    frame=$((frame + 3))
  done
done
grep -v '^\[DEV_PAD\]' "$game/demo-kick8-settings.txt" >"$game/kick8-settings.txt"
printf '[DEV_PAD] %s\n' "$pad" >>"$game/kick8-settings.txt"
start_zorvane "$exe" "$game" "$game/kick8-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[Player\] action 184 p0$' '^\[Player\] action 185 p0$'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[Player\]|struck the player' \
  '^\[Player\] action 183 p0$' \
  '^\[Player\] action 186 p0$' \
  '^\[Player\] action 184 p0$' \
  '^\[Player\] action 183 p0$' \
  '^\[Player\] action 185 p0$'
# Nothing else starts between the plain opener and the stick spin: no
# second dash jump kick.
if awk '/^\[Player\] action 184 p0$/ { n++ } END { exit n == 1 }' "$game/stderr"; then
  echo "the dash jump kick started more than once" >&2
  grep -aE '^\[Player\]' "$game/stderr" | tail -20 >&2
  exit 1
fi
echo "foot code 8: flurry, dash jump kick, plain kick after the run and stick spin"
