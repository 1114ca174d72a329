#!/usr/bin/env bash
# Writes the demo game folder with demodata --game, adds "[DEV_EVENT] 1 30"
# to its developer settings and runs zorvane there on the reference backend
# with ZORVANE_LOG=1: after 30 frames of play a Module plays the demo's
# event 1 from its pack. The log shows, in order, the Module reaching state
# 3, the playhead entering cut 1 at frame 60 and cut 2 at 180, the end at
# frame 240 and the Module idle again with GameFlags word 2 bit 0x40000000
# clear; the player stands where the event found it until the end (four
# seconds: the walk waits while the event holds the game).
# Usage: run_event_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
printf '[DEV_EVENT] 1 30\n' >>"$game/demo-settings.txt"
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_SETTINGS="$game/demo-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
for ((i = 0; i < seconds * 4; ++i)); do
  sleep 0.25
  grep -aq '\[DevEvent\] event 01 done' "$game/stderr" && break
  kill -0 "$pid" 2>/dev/null || break
done
stop_zorvane "$pid"
grep -a -E '^\[(Module|DevEvent)\]' "$game/stderr" >"$game/events" || true
expected=(
  '\[DevEvent\] event 01 started at play frame 30'
  '\[Module\] event 0:01: state 3'
  '\[Module\] event 0:01: state 4'
  '\[Module\] event 0:01: cut 1 at 60;'
  '\[Module\] event 0:01: cut 2 at 180;'
  '\[Module\] event 0:01: ended at frame 240;'
  '\[Module\] event 0:01: state 0'
  '\[DevEvent\] event 01 done: GameFlags word 2 bit 0x40000000 clear'
)
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$game/events" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "after line $line of the event log, no line matches: $want" >&2
    cat "$game/stderr" >&2
    exit 1
  fi
  line=$((line + found))
done
# The player's place at the start, at each cut and at the end: one place.
places=$(grep -a -E '^\[(DevEvent\] event 01 started|Module\] event 0:01: (cut|ended))' "$game/events" |
  sed -n 's/.*player at //p' | sort -u)
if [ "$(printf '%s\n' "$places" | wc -l)" -ne 1 ] || [ -z "$places" ]; then
  echo "the player moved during the event (or there was none): $places" >&2
  cat "$game/events" >&2
  exit 1
fi
cat "$game/events"
echo "event 1 plays its three cuts over 240 frames from its pack, the player standing at $places, and gives the game back"
