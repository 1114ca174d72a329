#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# twice on the reference backend with its code 18 settings and a scripted
# pad; the soldiers start no attack.
# 1: the hand button pressed and held: the log shows, in order, the
# string's first hit (215 p0) with its weapon code, the hold's charged shot
# (237) with its own and the shot it fires (mode 0), which flies and ends
# (et0004, type 222). 2: three hand presses
# in the hits' windows and a foot press in the third's: the three hits,
# then the ring burst (233) with its codes and a ring in each of the two
# frames of its window (4 rings each), the first ring's ground waves made
# (et0013).
# Usage: run_code18_shots_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
hand=80 foot=20
shown='^\[Player\]|^\[wp0034\]|^\[et0004\]|^\[et0013\]|struck the player'

# run_with_pad PAD WAIT ARGS...: one run, stopped once the wait helper WAIT
# (of run_support.sh) returns on the log with the seconds and ARGS.
run_with_pad()
{
  local pad=$1 wait=$2
  shift 2
  grep -v '^\[DEV_PAD\]' "$game/demo-code18-settings.txt" >"$game/code18-settings.txt"
  printf '[DEV_PAD] %s\n' "$pad" >>"$game/code18-settings.txt"
  # The soldiers start no attack: a strike landing in a string would break it.
  printf '[DEV_NO_STRIKES] 1\n' >>"$game/code18-settings.txt"
  start_zorvane "$exe" "$game" "$game/code18-settings.txt" "$game/stderr"
  "$wait" "$game/stderr" "$seconds" "$@"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
}

run_with_pad "330 60 $hand 0 0" wait_for_after '^\[Player\] code 18 shot, mode 0$' '^\[et0004\] type 222 ends'
expect_in_order "$game/stderr" "$shown" \
  '^\[Player\] action 215 p0$' \
  '^\[wp0034\] SetActionCode 0$' \
  '^\[Player\] action 237 p0$' \
  '^\[wp0034\] SetActionCode 80$' \
  '^\[Player\] code 18 shot, mode 0$' \
  '^\[et0004\] type 222 ends'
echo "code 18 set: a held hand press strings into the charged shot, which fires and ends"

# The rings are spawned by 233 alone: wait for both.
run_with_pad "330 1 $hand 0 0, 339 1 $hand 0 0, 348 1 $hand 0 0, 363 1 $foot 0 0" \
  wait_for_count '^\[Player\] code 18 rings, 4$' 2
expect_in_order "$game/stderr" "$shown" \
  '^\[Player\] action 215 p0$' \
  '^\[Player\] action 215 p1$' \
  '^\[Player\] action 215 p2$' \
  '^\[Player\] action 233 p0$' \
  '^\[wp0034\] SetActionCode 62$' \
  '^\[wp0034\] SetActionCode 64$' \
  '^\[et0013\] ground wave made' \
  '^\[Player\] code 18 rings, 4$' \
  '^\[Player\] code 18 rings, 4$'
echo "code 18 set: three hand presses and a foot press burst the rings of ground waves"
