#!/usr/bin/env bash
# Key configuration in the demo's option menu ("[DEV_OPTIONS] 1"), driven by
# a scripted pad and a scripted keyboard ("[DEV_KEYS]"), two runs with one
# temporary data home. First run: down to the key page, decide, down eight
# rows to the jump, decide, J (code 74) as its new key, back, "yes" to the
# save question; then, in the room, Space (32, the old key) and J: the
# action trace shows no jump (action 11) after Space and one after J, and
# "system_data" is written. Second run, no menu: the stored binding is read
# back, Space again starts nothing and J jumps.
# Usage: run_key_config.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1

# jumps_only_on_new LOG: the player stood idle when Space went down, did not
# jump before J went down, and jumped after it.
jumps_only_on_new() {
  local log=$1
  awk '
    /^\[DevPad\] player action / { last = $4 }
    /^\[DevPad\] key 32 down$/ { space = 1; idle = last == "0"; next }
    space && !j && /^\[DevPad\] player action 11 / { early = 1 }
    space && /^\[DevPad\] key 74 down$/ { j = 1; next }
    j && /^\[DevPad\] player action 11 / { jumped = 1 }
    END {
      if (!space || !idle) { print "the player was not idle when Space went down"; exit 1 }
      if (early) { print "Space (the old key) still jumps"; exit 1 }
      if (!jumped) { print "J (the new key) does not jump"; exit 1 }
    }' "$log" >&2 || { grep -a '\[DevPad\]' "$log" | tail -30 >&2; exit 1; }
}

down8=$(for i in 0 1 2 3 4 5 6 7; do printf '%d 1 4 0 0, ' $((200 + 10 * i)); done)
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_OPTIONS] 1\n' >"$game/keys-first.txt"
printf '[DEV_PAD] 120 1 4 0 0, 160 1 10 0 0, %s290 1 10 0 0, 340 1 20 0 0, 370 1 1 0 0, 390 1 10 0 0\n' \
  "$down8" >>"$game/keys-first.txt"
printf '[DEV_KEYS] 310 2 74, 650 3 32, 750 3 74\n' >>"$game/keys-first.txt"
start_zorvane "$exe" "$game" "$game/keys-first.txt" "$game/first.log"
wait_for_after "$game/first.log" "$seconds" '^\[DevPad\] key 32 down$' '^\[DevPad\] player action 11 '
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/first.log" '\[DevOptions\]|\[DevPad\]' \
  '^\[DevOptions\] option menu ready: 6 entries$' \
  '^\[DevOptions\] entry 1: page 0x60300815$' \
  '^\[DevPad\] key 74 down$' \
  '^\[DevPad\] key 32 down$' \
  '^\[DevPad\] key 74 down$' \
  '^\[DevPad\] player action 11 '
jumps_only_on_new "$game/first.log"
[ -s "$game/Zorvanela/save/system_data" ] || { echo "no system_data written" >&2; exit 1; }

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_KEYS] 200 3 32, 300 3 74\n' >"$game/keys-second.txt"
start_zorvane "$exe" "$game" "$game/keys-second.txt" "$game/second.log"
wait_for_after "$game/second.log" "$seconds" '^\[DevPad\] key 32 down$' '^\[DevPad\] player action 11 '
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
jumps_only_on_new "$game/second.log"
echo "the jump rebound to J on the key page: J jumps and Space does not, also in the next run"
