#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its costume settings (the demo walk, the
# ribbon part worn, cloth mode 1). The log shows the part bound to the
# player's bone 6 with its three cloths in mode 1.
# Usage: run_costume_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-costume-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[cCostumePart\] pl0012 '
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
print_sanitizer_report "$game/stderr"
expect_in_order "$game/stderr" '^\[cCostumePart\]|^\[pl0000\]|^\[ObjFileManager\]' \
  '^\[cCostumePart\] pl0012 bone 6 cloths 3 mode 1$'
echo "costume demo: the ribbon hangs on bone 6 with its three cloths in mode 1"
