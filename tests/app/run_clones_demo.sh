#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with the clones' settings (the battle room,
# accessory 1 worn, a scripted pad): hand and foot held together release
# the accessory and both delayed clones start, 15 and 30 frames behind.
# Usage: run_clones_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-clones-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[et0010\] clone (15|30) frames behind starts$' 2
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" '^\[et0010\]|^\[Player\] accessory release|DEV_ACCESSORY' \
  'DEV_ACCESSORY: accessory 1 worn' \
  '^\[Player\] accessory release: slots 1 0 0, 5 orbs each$' \
  '^\[et0010\] clone 15 frames behind starts$' \
  '^\[et0010\] clone 30 frames behind starts$'
if grep -aqE '^\[et0010\] no clone model' "$game/stderr"; then
  echo "a clone found no model" >&2
  exit 1
fi
echo "clones: accessory 1's release started the clones 15 and 30 frames behind"
