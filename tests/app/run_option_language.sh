#!/usr/bin/env bash
# The game page of the option menu sets the subtitle language, which the
# system data keeps and the room event texts follow, in two runs with one
# data home. First run ("[DEV_OPTIONS] 3", the context in which the
# language items change) with a scripted pad: down four times to the game
# page, decide, down twice to the subtitle language, decide, right four
# times (French, code 4), decide, back (the save question), left to "yes",
# decide: "system_data" is written. Second run, no menu: room 0's event
# text (message 80000000, "r000ev.mes") is read from the French folder.
# Usage: run_option_language.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "$0")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1

# run SETTINGS LOG UNTIL [FILE]: zorvane until a log line matches UNTIL and
# FILE (when given) is not empty, then ten frames more, or until it ends or
# stalls.
run() {
  local settings=$1 log=$2 until=$3 file=${4:-}
  start_zorvane "$exe" "$game" "$settings" "$log"
  shown_and_written() { log_has "$log" "$until" && { [ -z "$file" ] || [ -s "$file" ]; }; }
  if wait_progress "$seconds" "$log" shown_and_written; then
    wait_for_more_frames "$log" "$seconds" 10 || true
  fi
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
}

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_OPTIONS] 3\n[DEV_PAD] 120 1 4 0 0, 130 1 4 0 0, 140 1 4 0 0, 150 1 4 0 0, 170 1 10 0 0, 230 1 4 0 0, 240 1 4 0 0, 260 1 10 0 0, 280 1 2 0 0, 290 1 2 0 0, 300 1 2 0 0, 310 1 2 0 0, 330 1 10 0 0, 370 1 20 0 0, 450 1 1 0 0, 470 1 10 0 0\n' >"$game/first.txt"
run "$game/first.txt" "$game/first.log" 'subtitle language 4$' "$game/Zorvanela/save/system_data"
expect_in_order "$game/first.log" '\[DevOptions\]|\[DevPad\]|\[MenuPage\]' \
  '\[DevOptions\] option menu ready: 6 entries' \
  '\[DevOptions\] subtitle language -1$' \
  '\[DevOptions\] entry 4: page 0x60300814' \
  '\[DevOptions\] subtitle language 4$'
[ -s "$game/Zorvanela/save/system_data" ] || { echo "no system_data written" >&2; exit 1; }

printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_MESSAGE] 80000000 60\n' >"$game/second.txt"
run "$game/second.txt" "$game/second.log" '^\[DevMessage\] (text:|message 80000000: no text)'
expect_in_order "$game/second.log" 'DevMessage|MessDataManager' \
  '^\[DevMessage\] message 80000000: shown$' \
  '^\[DevMessage\] text: Le texte de la salle du titre\.$'
echo "the subtitle language chosen on the game page was saved and the next run's room text is the French one"
