#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# from the title with the stand-in menu scripted to a new game (as
# run_title_demo.sh does). The new game leads to room 0x1a0, which the demo
# folder does not hold: the room runs empty with its script cR1a0, whose
# tasks follow one another through the soft events that play as nothing.
# The log shows, in order: the chapter start, the room's class, its start,
# OpeningTask, FallTask with WaveTask, TowerTask and FinaleTask.
# With "fixture" the opening's fixture folder is written over the demo
# folder (demodata --opening): room 0x1a0 with its two enemy sets and soft
# events 0 to 6, and event 86, whose end marks chapter 0 cleared and
# requests room 0x1b0, which then loads; on its platform gm01e0 the waves
# come (em0000 at a third of their hit points). Room 0x1b0's script cR1b0
# starts at entry 0 and plays its climax end. Soft event 1 starts gm01e0's
# glide from its pack (120 frames, 0.1 a frame along z): the player stands
# on its deck and rides it, so the player's position at the glide's end
# has moved as far as the platform's ("[gm01e0] motion start" and "motion
# end 1" give both).
# Usage: run_opening_demo.sh ZORVANE DEMODATA STALL [fixture]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3 mode=${4:-demo}
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
if [ "$mode" = fixture ]; then
  ASAN_OPTIONS=detect_leaks=0 "$demodata" --opening "$game"
fi
[ -f "$game/data/MovieList.mld" ] || { echo "no movie table: the codec library cannot encode" >&2; exit 77; }
printf '[DEV_TITLE_CHOICES] 0 900\n' >"$game/title-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/title-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
last='^\[cR1a0\] FinaleTask$'
if [ "$mode" = fixture ]; then
  last='^\[cR1b0\] climax end$'
fi
wait_for_line "$game/stderr" "$seconds" "$last"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expected=(
  'title: chapter 0 requested: room 1a0 entry 0'
  '\[ScenarioManager\] R1a0 runs cR1a0'
  '^\[cR1a0\] start$'
  '^\[cR1a0\] OpeningTask$'
  '^\[cR1a0\] FallTask$'
  '^\[cR1a0\] WaveTask$'
  '^\[cR1a0\] TowerTask$'
  '^\[cR1a0\] FinaleTask$'
)
if [ "$mode" = fixture ]; then
  # The waves on gm01e0: em0000 of variant 1 (2000 hit points) at a third.
  expected=("${expected[@]:0:2}" '\[EnemySetTable\] room 1a0: 2 sets loaded' "${expected[@]:2:4}"
            '^\[cR1a0\] wave: em0000 at offset 0, hp 666 of 666$' '^\[cR1a0\] wave: em0000 at offset 1, hp 666 of 666$'
            "${expected[@]:6}" '^\[cR1a0\] chapter 0 cleared, room 1b0 requested$' '^\[StageFlow\] R1b0 loaded$'
            '^\[cR1b0\] start \(entry 0\)$' "$last")
fi
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/stderr" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the log, no line matches: $want" >&2
    grep -a '\[cR000\]\|\[cR1a0\]\|\[StageFlow\]' "$game/stderr" | tail -40 >&2
    exit 1
  fi
  line=$((line + found))
done
if [ "$mode" = fixture ]; then
  # x y z of the platform, then of the player, from one glide line.
  glide() { grep -a -m1 -E "^\[gm01e0\] motion $1: at " "$game/stderr" | sed -E 's/.* at ([^,]*), player at (.*)$/\1 \2/'; }
  start=$(glide start) end=$(glide 'end 1')
  if [ -z "$start" ] || [ -z "$end" ]; then
    echo "no glide of gm01e0 from its start to its end in the log" >&2
    grep -a '\[gm01e0\]' "$game/stderr" >&2 || true
    exit 1
  fi
  if ! awk -v s="$start" -v e="$end" 'BEGIN {
      split(s, a, " "); split(e, b, " ");
      deck = b[3] - a[3]; rider = b[6] - a[6]; d = deck - rider; if (d < 0) d = -d;
      up = b[5] - b[2]; if (up < 0) up = -up;
      exit !(deck > 10 && d < 0.5 && up < 1) }'; then
    echo "the player did not ride the platform: start $start, end $end" >&2
    exit 1
  fi
fi
if grep -aq 'runtime error\|AddressSanitizer' "$game/stderr"; then
  grep -a 'runtime error\|AddressSanitizer' "$game/stderr" | head -5 >&2
  exit 1
fi
echo "the title's new game runs room 0x1a0's script through its four tasks ($mode)"
