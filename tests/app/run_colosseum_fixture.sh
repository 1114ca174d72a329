#!/usr/bin/env bash
# Writes the demo game folder with demodata --game, the chapter 4 start's
# fixture over it (demodata --colosseum: room 0x150 with enemy set 0 of one
# em0100 and restart points 0-2) and runs zorvane in room 0x150 twice on
# difficulty 4. At phase 0 the log shows the room's class, its start with
# the time limit of the difficulty, event 25, restart point 1, the boss's
# set armed and the boss start. At phase 2 (the boss start done, the
# colosseum event begun) Start starts the battle and the colosseum
# restart runs: restart point 0, the boss armed, the colosseum mode with
# argument 1 and its time limit 14400.
# Usage: run_colosseum_fixture.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
ASAN_OPTIONS=detect_leaks=0 "$demodata" --colosseum "$game"

# One run at the phase; the lines in order, the last one ends the run.
run() {
  local phase=$1
  shift
  local expected=("$@")
  local log="$game/stderr-$phase"
  printf '[INIT_STAGE] 1\n[INIT_ROOM] 50\n[PHASE] %d\n[DIFFICULTY] 4\n' "$phase" >"$game/settings-$phase.txt"
  (cd "$game" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" \
    ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/settings-$phase.txt" exec "$exe" 2>"$log") &
  local pid=$!
  local last=${expected[${#expected[@]} - 1]}
  for ((i = 0; i < seconds * 4; ++i)); do
    sleep 0.25
    grep -aqE "$last" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  local line=0 want found
  for want in "${expected[@]}"; do
    found=$(tail -n +"$((line + 1))" "$log" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
    if [ -z "$found" ]; then
      echo "phase $phase: after line $line of the log, no line matches: $want" >&2
      grep -a '\[cR150\]\|\[StageFlow\]\|\[EnemySet' "$log" | tail -30 >&2
      exit 1
    fi
    line=$((line + found))
  done
  if grep -aq 'runtime error\|AddressSanitizer' "$log"; then
    grep -a 'runtime error\|AddressSanitizer' "$log" | head -5 >&2
    exit 1
  fi
}

run 0 '\[ScenarioManager\] R150 runs cR150' '^\[cR150\] start: difficulty 4, colosseum time limit 14400$' \
  '^\[cR150\] event 25$' '^\[cR150\] restart point 1$' '^\[EnemySet\] room 150: set 0 armed$' '^\[cR150\] boss start$'
run 2 '\[ScenarioManager\] R150 runs cR150' '^\[cR150\] battle started$' \
  '^\[cR150\] start: difficulty 4, colosseum time limit 14400$' '^\[cR150\] restart point 0$' \
  '^\[EnemySet\] room 150: set 0 armed$' '^\[cR150\] colosseum mode \(1\): time limit 14400$'
echo "room 0x150 runs its start event, boss start, restart points and the colosseum mode's time limit"
