#!/usr/bin/env bash
# Three runs of zorvane on the demo game folder, one temporary data home
# (XDG_DATA_HOME) for all of them, on the reference backend with
# ZORVANE_LOG=1. Run 1 sets the brightness, captures a checkpoint after 60
# frames of play (the continue save) and saves the system data and chapter
# slot 0. Run 2, without those keys, finds the brightness and the continue
# record ("continue: chapter, play time, position") as run 1 wrote them.
# Run 3, with one byte of "data00" flipped, reads the chapter slots: slot 0
# is corrupt, while "data99" still loads. Each run ends as soon as its
# line is in the log, or when the program ends or stalls (STALL seconds).
# Usage: save_round_trip.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
game=$work/game home=$work/home saves=$work/home/Zorvanela/save
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cd "$game"

. "$here/save_runs.sh"
# The value of the last line of a log that starts with PREFIX.
last()
{
  grep -a -F "$2" "$work/log$1" | tail -n 1 | sed "s/.*$3//"
}
fail()
{
  echo "$1" >&2
  grep -a -E '^\[(DevSave|ContinueData|SaveIndicator|HudSystem|Service)\]' "$work"/log* >&2 || true
  exit 1
}

run 1 '[DEV_BRIGHTNESS] 0.375\n[DEV_SAVE] 60 0\n' '^\[DevSave\] saved slot 00'
grep -aq '^\[DevSave\] saved slot 00 (valid): brightness 0.375' "$work/log1" || fail "run 1 did not save slot 0 with the brightness"
saved=$(last 1 '[ContinueData] data99 saved: ' 'data99 saved: ')
[ -n "$saved" ] || fail "run 1 wrote no continue data"
for f in data00 data99 system_data; do
  [ "$(stat -c %s "$saves/$f" 2>/dev/null || echo 0)" -gt 0 ] || fail "run 1 left no $f"
done

run 2 '' '^\[DevSave\] continue: '
grep -aqx '\[DevSave\] brightness 0.375' "$work/log2" || fail "run 2 did not load the brightness"
loaded=$(last 2 '[DevSave] continue: ' 'continue: ')
[ "$loaded" = "$saved" ] || fail "run 2 loaded \"$loaded\", run 1 saved \"$saved\""

byte=$(od -An -tu1 -j 5000 -N 1 "$saves/data00" | tr -d ' ')
printf "$(printf '\\%03o' $((byte ^ 16)))" | dd of="$saves/data00" bs=1 seek=5000 conv=notrunc status=none
run 3 '[DEV_SLOTS] 1\n' '^\[DevSave\] chapter slots read'
grep -aqx '\[DevSave\] slot 00 corrupt' "$work/log3" || fail "run 3 did not find slot 0 corrupt"
[ "$(last 3 '[DevSave] continue: ' 'continue: ')" = "$saved" ] || fail "run 3 did not load data99"

grep -a -E '^\[(DevSave|ContinueData)\]' "$work"/log*
echo "saved and loaded again: brightness 0.375, continue: $saved; slot 0 corrupt after a flipped byte"
