#!/usr/bin/env bash
# Runs zorvane on the GL backend in the demo game folder (demodata --game)
# with its developer settings, in a window of an Xvfb display of 640 x 360
# (a quarter of the 1280 x 720 frame: the readings are means and a count
# scaled by the picture's area), and reads the display's root window
# (demoshot) in the first walk (area 0x100) and in the walk after the tour (the tour area, 0x180). Each must show the lit player over its area's floor (the
# frame's mean brightness above the floor, costume texels, the floor band of
# the area's colour): a black window fails. Exits 77 (skipped) without
# Xvfb, without the reader or without a GL context on the display.
# Usage: run_demo_window.sh ZORVANE DEMODATA DEMOSHOT STALL
set -euo pipefail
# Keys sent and the window read by the clock: the frames held to it.
export ZORVANE_FREE_FRAMES=0
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/xvfb_game.sh"
exe=$1 demodata=$2 demoshot=$3 seconds=$4
command -v Xvfb >/dev/null || { echo "no Xvfb" >&2; exit 77; }
[ -x "$demoshot" ] || { echo "no demoshot (built without Xlib)" >&2; exit 77; }
screen_size=640x360
start_xvfb_game "$demodata" "$screen_size"
# The rooms alone: no message window over the floor band.
sed -i '/^\[DEV_WINDOW\]/d' "$game/demo-settings.txt"
# The window on the Xvfb display, whatever video driver the caller set (the
# test command sets the headless one).
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_BACK_BUFFER="$screen_size" ZORVANE_SETTINGS="$game/demo-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
# Waits until the log holds the line for the nth time; fails when the
# program ends first or stalls (wait_progress: on a loaded machine the
# software renderer plays a few frames a second, and the walks take
# minutes, but the log still grows).
wait_for() {
  local what=$1 n=$2
  wait_progress "$seconds" "$game/stderr" log_counts "$game/stderr" "$what" "$n" && return 0
  echo "no '$what' (${n}x) in the log" >&2
  tail -30 "$game/stderr" >&2
  exit 1
}
log_counts() { [ "$(grep -ac -- "$2" "$1" || true)" -ge "$3" ]; }
wait_for '\[Graphic\] device' 1
if grep -aq 'no OpenGL 4.5 context' "$game/stderr"; then
  echo "no GL context on the display: skipped" >&2
  exit 77
fi
# Reads the window until the reading passes, while the program makes
# progress: the screen fades in from black over 30 frames as play begins,
# which take longer on a loaded machine or under ThreadSanitizer.
read_window() {
  local area=$1
  wait_progress "$seconds" "$game/stderr" "$demoshot" "$area" && return 0
  echo "the window does not show the lit player on the $area floor" >&2
  exit 1
}
wait_for '\[DevTour\] walking the player' 1
read_window stone
wait_for '\[DevTour\] walking the player' 2
read_window green
stop_zorvane "$pid"
pid=
[ "$rc" -eq 0 ] || { echo "exit code $rc, expected 0" >&2; exit 1; }
echo "the window shows the lit player on area 0x100's floor and, after the tour, on the tour area's"
