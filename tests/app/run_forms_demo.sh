#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its forms settings (the battle room, techniques
# 2, 3 and 4, and a scripted pad): a double evade on the run changes into
# the body form, whose creature turns and runs through the soldiers; the
# stick let go turns it back (its commands in the log); a jump and a double
# evade give the flight form, whose body takes off and hovers; then the
# swarm evade scatters the player into its twenty bodies. The volley's
# blades launch.
# Usage: run_forms_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-forms-settings.txt" "$game/stderr"
wait_for_after "$game/stderr" "$seconds" '^\[pl0001\] SetEmerge$' '^\[pl0000\] scatter: '
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[(pl0001|pl0002|em0000|DevActions)\]|^\[pl0000\] scatter' \
  '^\[pl0001\] SetCarryTurn$' \
  '^\[pl0001\] SetCarryTurnLoop$' \
  '^\[pl0001\] SetEmerge$' \
  '^\[pl0002\] SetRetract$' \
  '^\[pl0002\] Appear$' \
  '^\[DevActions\] frame [0-9]+: action 39 ' \
  '^\[pl0000\] scatter: 20 bodies launched$'
# The hover's volley summons the blades (et0040, in the player's pack):
# they gather and, released as the volley ends, fly off.
if ! grep -aqE '^\[et0040\] blade [0-9]+ of kind [02] launches' "$game/stderr"; then
  echo "no summoned blade launched" >&2
  grep -aE '^\[et0040\]' "$game/stderr" >&2 || true
  exit 1
fi
echo "forms: the double evade changed into the body form, its creature ran and turned back; the flight form took off, hovered and its volley's blades launched; the swarm evade launched the twenty bodies"
