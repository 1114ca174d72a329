#!/usr/bin/env bash
# Writes the demo game folder (demodata --game) without its music table, so
# that the output holds only the sound effects, and runs zorvane there on the
# reference backend with its developer settings, the disk audio driver and
# ZORVANE_SOUND_CHECK naming the walk's footstep cue in area 0x100's room
# bank. Expects: the check waits for the room bank and starts the cue once
# the room is in; no sound the walk plays meets a voice pool that cannot
# play its format; the recorded output is not silent (sounddata --level).
# SETTINGS names another settings file of the folder (the battle room's, where
# the soldiers' family pack brings its cue table). A check of the core bank
# ("core:31", a menu cue) is played as soon as the core pack is in. EXTRA,
# when given, is added to a copy of the settings (printf's escapes).
# Usage: run_demo_sound.sh ZORVANE DEMODATA SOUNDDATA STALL CHECK [SETTINGS [EXTRA]]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/run_support.sh"
exe=$1 demodata=$2 sounddata=$3 seconds=$4 check=$5 settings=${6:-demo-settings.txt}
extra=${7:-}
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
rm -f "$game/data/bgm/"*.bdx
if [ -n "$extra" ]; then
  cp "$game/$settings" "$game/run-settings.txt"
  # shellcheck disable=SC2059
  printf "$extra" >>"$game/run-settings.txt"
  settings=run-settings.txt
fi
cd "$game"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$game/output.raw"
export XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game"
ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/$settings" ZORVANE_SOUND_CHECK="$check" \
  "$exe" 2>"$game/stderr" &
pid=$!
# Until the cue has started, then until 2 s of samples more have reached
# the disk driver (each wait until the program stalls for STALL seconds).
wait_for_line "$game/stderr" "$seconds" "zorvane: sound check $check sound [1-9]"
wait_for_samples "$game/stderr" "$game/output.raw" "$seconds" 2
stop_zorvane "$pid"
[ "$rc" -eq 0 ] || { echo "exit code $rc, expected 0" >&2; tail -20 "$game/stderr" >&2; exit 1; }
# A room's or an object's bank comes later than the check: it waits for it.
# The core bank ("core:N", the menus' cues) is in as the check starts.
if [ "${check%%:*}" != core ]; then
  grep -aq "zorvane: sound check $check sound 0" "$game/stderr" ||
    { echo "the check did not wait for the room bank" >&2; grep -a 'zorvane:' "$game/stderr" >&2; exit 1; }
fi
grep -aEq "zorvane: sound check $check sound [1-9]" "$game/stderr" ||
  { echo "the check's cue did not start once the room was in" >&2; grep -a 'zorvane:\|StageFlow' "$game/stderr" >&2; exit 1; }
if grep -a 'W201007221[2-5]' "$game/stderr" >&2; then
  echo "a sound met no voice pool that plays it" >&2
  exit 1
fi
format=$(sed -n 's/.*audio: driver disk, \([0-9]*\) Hz, \([0-9]*\) channels.*/\1 \2/p' "$game/stderr" | head -1)
[ -n "$format" ] || { echo "the disk audio driver was not opened" >&2; exit 1; }
# shellcheck disable=SC2086
ASAN_OPTIONS=detect_leaks=0 "$sounddata" --level "$game/output.raw" $format
echo "the cue $check plays once its bank is in; no sound of the run lacks a voice pool"
