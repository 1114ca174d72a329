#!/usr/bin/env bash
# Writes the sound game folder (sounddata), runs zorvane there with the disk
# audio driver and ZORVANE_SOUND_CHECK=core:0 until the check's cue has
# started and the output holds 3 s of samples more (each wait until
# the program stalls for STALL seconds), and expects: the cue started, and the recorded output holds its
# tone (level above a floor, period within 1% of the tone's, measured by
# sounddata).
# Usage: run_sound.sh ZORVANE SOUNDDATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
# Its frames held to the clock.
export ZORVANE_FREE_FRAMES=0
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/run_support.sh"
exe=$1 sounddata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
cd "$game"
ASAN_OPTIONS=detect_leaks=0 "$sounddata" "$game"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$game/output.raw"
export XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game"
ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SOUND_CHECK=core:0 "$exe" 2>"$game/stderr" &
pid=$!
wait_for_line "$game/stderr" "$seconds" 'zorvane: sound check core:0 sound [1-9]'
wait_for_samples "$game/stderr" "$game/output.raw" "$seconds" 3
stop_zorvane "$pid"
grep -a 'zorvane: sound\|audio:\|Sound' "$game/stderr" | head -20 >&2 || true
[ "$rc" -eq 0 ] || { echo "exit code $rc, expected 0" >&2; tail -20 "$game/stderr" >&2; exit 1; }
grep -aEq 'zorvane: sound check core:0 sound [1-9]' "$game/stderr" || { echo "the check's cue did not start" >&2; exit 1; }
format=$(sed -n 's/.*audio: driver disk, \([0-9]*\) Hz, \([0-9]*\) channels.*/\1 \2/p' "$game/stderr" | head -1)
[ -n "$format" ] || { echo "the disk audio driver was not opened" >&2; exit 1; }
[ -s "$game/output.raw" ] || { echo "no samples were written" >&2; exit 1; }
# shellcheck disable=SC2086
ASAN_OPTIONS=detect_leaks=0 "$sounddata" --measure "$game/output.raw" $format
