#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the blades' settings (the battle room, the
# flight form's technique, a scripted pad): the flight form's volley
# summons the blades (et0040), which gather and, released as the volley
# ends, fly off.
# Usage: run_blades_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-blades-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[et0040\] blade [0-9]+ of kind [02] launches at a target'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
if ! grep -aqE '^\[et0040\] blade [0-9]+ of kind [02] launches at a target' "$game/stderr"; then
  echo "no summoned blade launched at a target" >&2
  grep -aE '^\[et0040\]|^\[pl0002\]' "$game/stderr" | tail -20 >&2 || true
  print_sanitizer_report "$game/stderr"
  exit 1
fi
echo "blades: the flight form's volley summoned blades that launched at the soldiers"
