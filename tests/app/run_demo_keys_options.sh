#!/usr/bin/env bash
# The option menu reached by keys alone, in a window of an Xvfb display of
# 160 x 90 (the run reads the log, never a picture: the smallest frame the
# tests render) with key events sent to it (demokeys) as the log shows each
# stage. First the title: Return takes the start press, Down moves the main
# menu to its options entry, Return opens the option menu over the title and
# BackSpace (a back key) closes it again. Then a room of the demo folder:
# Escape opens the pause screen, Down moves it to its options entry, Return
# opens the option menu there, BackSpace leaves it back to the pause screen's
# entries and Escape resumes play.
# Exits 77 (skipped) without Xvfb, the tools or a GL context on the display.
# Usage: run_demo_keys_options.sh ZORVANE DEMODATA DEMOKEYS STALL
set -euo pipefail
export ZORVANE_FREE_FRAMES=0
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/xvfb_game.sh"
exe=$1 demodata=$2 demokeys=$3 seconds=$4
command -v Xvfb >/dev/null || { echo "no Xvfb" >&2; exit 77; }
[ -x "$demokeys" ] || { echo "no demokeys (built without Xlib)" >&2; exit 77; }
size=160x90
start_xvfb_game "$demodata" "$size"
log=
deadline=0
has() { grep -aqE -- "$1" "$log"; }
fail() {
  echo "$1" >&2
  grep -aE '\[TitleMenu\]|\[cR000\] title: c|\[TitleOptions\]|\[UiFlow\]|\[PauseSubScreen\]' "$log" | tail -30 >&2 || true
  exit 1
}
# Runs zorvane with the settings file SETTINGS, its log in LOG.
run() {
  log=$2
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
    ZORVANE_BACK_BUFFER="$size" ZORVANE_SETTINGS="$1" "$exe" 2>"$log" &
  pid=$!
  deadline=$((SECONDS + seconds))
}
run "$game/demo-game-settings.txt" "$game/title.log"
wait_for '\[Graphic\] device'
if has 'no OpenGL 4.5 context'; then
  echo "no GL context on the display: skipped" >&2
  exit 77
fi
tap_until Return '\[TitleMenu\] start pressed'
wait_for '\[TitleMenu\] menu 1 open'
tap_until Down '\[TitleMenu\] menu 1: item 1$'
tap_until Return 'title: choice 3'
wait_for '\[TitleOptions\] option menu ready'
tap_until BackSpace '\[TitleOptions\] option menu closed'
stop_zorvane "$pid"
pid=
printf '[INIT_STAGE] 1\n[INIT_ROOM] 0\n' >"$game/pause-keys-settings.txt"
run "$game/pause-keys-settings.txt" "$game/pause.log"
wait_for '\[Graphic\] device'
# The first Escape that reaches a running room opens the pause screen: the
# flow's line comes on that frame, so no second tap closes it again.
tap_until Escape '\[UiFlow\] type 0 opened'
wait_for '\[PauseSubScreen\] 0x60300900 opened'
tap_until Down '\[PauseSubScreen\] choice 1'
tap_until Return '\[PauseSubScreen\] options opened'
wait_for '\[PauseSubScreen\] options ready'
tap_until BackSpace '\[PauseSubScreen\] options closed'
tap_until Escape '\[UiFlow\] resumed'
stop_zorvane "$pid"
pid=
echo "by keys alone: the title's options and the pause screen's options open the option menu and close on back"
