#!/usr/bin/env bash
# Plays the demo from the title to the battle room by a pad alone, through
# SDL's own game controller path: zorvane on the reference backend in the
# demo game folder with the game's settings ("demo-game-settings.txt", no
# scripted input) and a virtual game controller that SDL attaches
# (ZORVANE_VIRTUAL_PAD): each press is a line appended to its file as the
# log shows the stage before it, and the device finds and reads the pad as
# one plugged in. A at the title until the start press is taken, A on the
# main menu's first item, Down on the sub-menu to the new game, A through
# the question and the difficulty to room 0x1f8, then the left stick held
# forward to its door and the battle room 0x190. The pad's steps are
# counted in frames, so a press or a walk that does nothing fails within
# its frames. Each stage reached is
# printed with its seconds; a stage not reached fails the run.
# Usage: run_virtual_pad.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "$0")/run_support.sh"
source "$(dirname "$0")/stop_zorvane.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
pid=
# A stage missed ends the script with the program still running: it goes
# first.
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; zv_remove_now' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
[ -f "$game/demo-game-settings.txt" ] || { echo "no game settings in the demo folder" >&2; exit 1; }
log=$game/stderr
lines=$game/pad-lines
: >"$lines"
export ZORVANE_VIRTUAL_PAD=$lines
start_zorvane "$exe" "$game" "$game/demo-game-settings.txt" "$log"
fail() {
  echo "$1" >&2
  grep -aE '\[VirtualPad\]|\[TitleMenu\]|\[cR000\] title: c|\[cDemoGameRoom\]|\[ScenarioManager\]|\[HudSystem\] message' \
    "$log" | tail -20 >&2 || true
  exit 1
}
stage() { echo "stage at ${SECONDS} s: $1"; }
# wait_line PATTERN WHAT: until the log holds the line; fails naming WHAT
# when the program ends or stalls first.
wait_line() {
  wait_progress "$seconds" "$log" log_has "$log" "$1" || fail "no $2 in the log"
}
# pad LINE: appends a line of the pad's script ("FRAMES NAME ...") and
# waits until the pad has held it for its frames.
steps=0
pad() {
  echo "$1" >>"$lines"
  steps=$((steps + 1))
  wait_line "^\\[VirtualPad\\] step $steps done" "end of the pad's step $steps ($1)"
}
# press_until BUTTON PATTERN WHAT: the button held 4 frames, then 4 at
# rest, until the log holds the line (at most 30 presses: a press the
# screen was not ready for is pressed again).
press_until() {
  local n
  for ((n = 0; n < 30; ++n)); do
    pad "4 $1"
    pad 4
    if log_has "$log" "$2"; then
      stage "$3"
      return 0
    fi
  done
  fail "$1 pressed 30 times gave no $3"
}
wait_line '^\[VirtualPad\] attached' "virtual pad"
# The title takes a press once its loop runs (mode 3).
wait_line '^\[cR000\] title: mode 3$' "title loop"
press_until a '\[TitleMenu\] start pressed' "the title's start by A"
wait_line '\[TitleMenu\] menu 1 open' "main menu"
press_until a '\[TitleMenu\] menu 1: item 0 decided' "the main menu's first item by A"
wait_line '\[TitleMenu\] menu 2 open' "sub-menu"
press_until dpdown '\[TitleMenu\] menu 2: item 0$' "the new game by Down"
press_until a '\[HudSystem\] message window 20000014 opened' "the new game's question by A"
press_until a 'title: chapter 0 requested: room 1f8' "the difficulty by A"
wait_line 'R1f8 runs cDemoGameRoom' "room 0x1f8"
stage "room 0x1f8"
# Forward is up on the stick (SDL's y negative), held for 300 frames: the
# door, 8 units ahead, takes under 100.
pad "300 lefty=-32768"
log_has "$log" '\[cDemoGameRoom\] exit 1 \(marker 1\) to area R190: player at ' ||
  fail "300 frames of the left stick forward did not take the player through room 0x1f8's door"
stage "the door by the left stick"
wait_line '\[ScenarioManager\] R190 runs' "battle room 0x190"
stage "room 0x190"
stop_zorvane "$pid"
pid=
# The pad was SDL's own: found by the device, not scripted inside the game.
grep -aq '^\[DevPad\]' "$log" && fail "the run's input was scripted inside the game"
echo "by the virtual pad through SDL: the title's start, the menus' new game by A and Down, the door by the" \
  "left stick, room 0x190"
