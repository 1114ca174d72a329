#!/usr/bin/env bash
# Plays the demo as a person would, by keys alone: zorvane on the GL backend
# in the demo game folder with the game's settings ("demo-game-settings.txt",
# no scripted input), in a window of an Xvfb display of 1280 x 720, with key
# events sent to its window (demokeys) as the log shows each stage: Return
# at the title until the start press is taken, Return on the main menu's
# first item, Down to sub-menu A's new game (the picture, still before it,
# changes as the cursor moves), Return through the question
# and the difficulty to the new game in area 0x100, whose window shows the
# lit player on its stone floor (demoshot); W held to the room's exit, the
# battle room 0x190 and its sets; Tab opens the pause menu (the window
# does not change under it for 3 s) and closes it.
# Exits 77 (skipped) without Xvfb, the tools or a GL context on the display.
# Usage: run_demo_keys.sh ZORVANE DEMODATA DEMOSHOT DEMOKEYS SECONDS
set -euo pipefail
# Keys sent and the window read by the clock: the frames held to it.
export ZORVANE_FREE_FRAMES=0
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/xvfb_game.sh"
exe=$1 demodata=$2 demoshot=$3 demokeys=$4 seconds=$5
command -v Xvfb >/dev/null || { echo "no Xvfb" >&2; exit 77; }
[ -x "$demoshot" ] && [ -x "$demokeys" ] || { echo "no demoshot or demokeys (built without Xlib)" >&2; exit 77; }
start_xvfb_game "$demodata"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_SETTINGS="$game/demo-game-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
deadline=$((SECONDS + seconds))
has() { grep -aqE -- "$1" "$game/stderr"; }
fail() {
  echo "$1" >&2
  grep -aE '\[TitleMenu\]|\[cR000\] title: c|\[DevTour\]|\[EnemySet\]|\[MenuFlow\]|\[ScenarioManager\]' \
    "$game/stderr" | tail -30 >&2 || true
  exit 1
}
wait_for '\[Graphic\] device'
if has 'no OpenGL 4.5 context'; then
  echo "no GL context on the display: skipped" >&2
  exit 77
fi
tap_until Return '\[TitleMenu\] start pressed'
wait_for '\[TitleMenu\] menu 1 open'
tap_until Return '\[TitleMenu\] menu 1: item 0 decided'
wait_for '\[TitleMenu\] menu 2 open'
# The sub-menu, once still (two pictures a second apart the same), changes
# where its cursor is when Down moves it.
still=$("$demoshot" hash) || fail "the window cannot be read on the sub-menu"
for _ in $(seq 10); do
  sleep 1
  now=$("$demoshot" hash) || fail "the window cannot be read on the sub-menu"
  [ "$now" = "$still" ] && break
  still=$now
done
[ "$now" = "$still" ] || fail "the sub-menu's picture does not settle"
tap_until Down '\[TitleMenu\] menu 2: item 0'
moved=0
for _ in $(seq 8); do
  sleep 0.5
  now=$("$demoshot" hash) || fail "the window cannot be read on the sub-menu"
  if [ "$now" != "$still" ]; then moved=1; break; fi
done
[ "$moved" = 1 ] || fail "the sub-menu's picture did not change as Down moved its cursor"
tap_until Return 'title: chapter 0 requested: room 100'
wait_for 'R100 runs cR100'
# The window shows the lit player on the room's stone floor once the picture
# has faded in.
shown=0
for _ in $(seq 40); do
  sleep 0.5
  if "$demoshot" stone; then shown=1; break; fi
done
[ "$shown" = 1 ] || fail "the window does not show the lit player on area 0x100's floor"
"$demokeys" w press
wait_for '\[DevTour\] exit to area R190'
"$demokeys" w release
wait_for '\[EnemySet\] room 190: set 1 armed'
tap_until Tab '\[MenuFlow\] paused'
# The room is held behind the pause menu: once its opening fade and the
# camera's last step are done (two pictures a second apart the same; they
# take longer on a loaded machine), a picture 3 s later is the same.
before=$("$demoshot" hash) || fail "the window cannot be read under the pause menu"
settled=0
until [ "$settled" = 1 ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the window under the pause menu does not settle"
  sleep 1
  now=$("$demoshot" hash) || fail "the window cannot be read under the pause menu"
  [ "$now" = "$before" ] && settled=1
  before=$now
done
sleep 3
after=$("$demoshot" hash) || fail "the window cannot be read under the pause menu"
[ "$before" = "$after" ] || fail "the window changed under the pause menu ($before, then $after)"
tap_until Tab '\[MenuFlow\] resumed'
stop_zorvane "$pid"
pid=
echo "by keys alone: the title's start and menus, the new game's room on screen, its exit to the battle room and the pause there"
