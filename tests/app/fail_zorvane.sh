#!/usr/bin/env bash
# A start-up step made to fail: zorvane exits non-zero, names the step on
# one line of standard error, and still shuts down cleanly.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wait_progress.sh"
exe=$1
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
cd "$game"
# Headless window and sound; the single-instance lock in a folder of its own.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game"
# run_to_end CMD...: runs the program, its standard error to the log, until
# it ends (wait_for_exit: one that stalls is killed, rc 124); sets rc to its
# exit code.
run_to_end()
{
  rc=0
  "$@" 2>"$game/stderr" &
  pid=$!
  wait_for_exit "$pid" || { wait "$pid" || true; rc=124; return 0; }
  wait "$pid" || rc=$?
}
ZORVANE_FAIL_STEP=SoundStartup run_to_end "$exe"
cat "$game/stderr" >&2
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "exit code $rc, expected a start-up failure" >&2; exit 1; }
grep -qx 'zorvane: start-up failed at step SoundStartup' "$game/stderr" || { echo "no step name on stderr" >&2; exit 1; }
[ "$(wc -l <"$game/stderr")" -eq 1 ] || { echo "more than one line on stderr" >&2; exit 1; }

# With a win32/ folder the program works below it.
mkdir -p "$game/win32"
ZORVANE_LOG=1 ZORVANE_FAIL_STEP=SoundStartup run_to_end "$exe"
grep -q "data path $game/win32/data/" "$game/stderr" || { cat "$game/stderr" >&2; echo "did not change to win32/" >&2; exit 1; }

# Bad input a user meets. ZORVANE_LOG=0 or an empty value keeps the log off.
for value in 0 ""; do
    ZORVANE_LOG=$value ZORVANE_FAIL_STEP=SoundStartup run_to_end "$exe"
  [ "$(wc -l <"$game/stderr")" -eq 1 ] || { cat "$game/stderr" >&2; echo "ZORVANE_LOG='$value' turned the log on" >&2; exit 1; }
done
# An unknown ZORVANE_GPU value says which backend it chose.
ZORVANE_GPU=vulkan ZORVANE_FAIL_STEP=SoundStartup run_to_end "$exe"
grep -q 'ZORVANE_GPU=vulkan names no backend (opengl or reference): using the opengl backend' "$game/stderr" ||
  { cat "$game/stderr" >&2; echo "no word on the unknown backend" >&2; exit 1; }
# An archive that cannot be mounted is named in the failure line.
mkdir -p "$game/win32/data"
printf 'not an archive at all' >"$game/win32/data/data13.cpk"
run_to_end "$exe"
cat "$game/stderr" >&2
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "exit code $rc with a broken archive" >&2; exit 1; }
grep -qx 'zorvane: start-up failed at step MountArchive (data13.cpk)' "$game/stderr" ||
  { echo "the failure line does not name the archive" >&2; exit 1; }
# A data folder without the core wave bank "se\core.awb" fails the sound's
# start-up, and the failure line says what was missing.
rm -rf "$game/win32"
mkdir -p "$game/nowave/data/se"
printf 'settings' >"$game/nowave/data/se/core.acf"
cd "$game/nowave"
run_to_end "$exe"
cd "$game"
cat "$game/stderr" >&2
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "exit code $rc without the core wave bank" >&2; exit 1; }
grep -qxF 'zorvane: start-up failed at step SoundStartup (se\core.awb not found)' "$game/stderr" ||
  { echo "no sound start-up failure without the core wave bank" >&2; exit 1; }
