#!/usr/bin/env bash
# Writes the demo game folder with demodata --game (which names the game's
# settings file as it ends) and runs zorvane there on the reference backend
# with the game's settings ("demo-game-settings.txt") and input of our own
# through the keyboard and the pad of the input layer.
# "title": the title by the keys alone, Enter every 100 frames: the start
# press at the attract picture, then the decide on the main menu's first
# item. "pad": the same by pad 0's Start. "path": the title's stand-in
# choice of a new game, W held (the player walks ahead into the room's door,
# a trigger area of its pack)
# and Tab every 100 frames (the pause menu opened and closed), with the
# frame stats on. The log shows, in order: the new game in the demo's own room 0x1f8, its door's
# exit, whose message its script takes, to the battle room 0x190, its sets armed, the pause and the resume. "save": two runs in one
# data home. Run 1 takes the new game and holds D (the player walks to the
# side, onto room 0x1f8's save spot): the checkpoint is written there, the
# slot menu opens over the held play (the player stays on the spot, D
# still held) and its scripted words save slot 0 and close it. Run 2,
# started again, finds the continue record as run 1 wrote it, and the
# title's stand-in choice of Continue puts the player within 1 unit of the
# spot. "savekeys": the same with the keyboard in place of the slot menu's
# script and of the title's choice of Continue (Enter, Left for yes).
# "held": the save spot moved into the battle room ahead of the player's
# entry, W held all along: once the soldiers are in, the player walks onto
# it and the slot menu opens; 60 frames later the player (W still held) and
# the nearest soldier stand where they stood as it opened.
# Usage: run_demo_game.sh ZORVANE DEMODATA STALL title|pad|path|save|savekeys|held
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3 mode=$4
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
source "$(dirname "$0")/run_support.sh"
written=$(ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" 2>/dev/null)
[ -f "$game/demo-game-settings.txt" ] || { echo "no game settings in the demo folder" >&2; exit 1; }
# The tool names the settings file the game from the title runs with.
grep -qF "ZORVANE_SETTINGS=$game/demo-game-settings.txt" <<<"$written" ||
  { echo "demodata names another settings file: $written" >&2; exit 1; }
# Steps of START FRAMES CODE every 100 frames from FIRST to LAST.
every_100() {
  local f list=""
  for ((f = $1; f <= $2; f += 100)); do
    list+="${list:+, }$f $3"
  done
  printf '%s' "$list"
}
settings="$game/run-settings.txt"
cp "$game/demo-game-settings.txt" "$settings"
case "$mode" in
  title) printf '[DEV_KEYS] %s\n' "$(every_100 60 3000 '2 10')" >>"$settings" ;;
  pad) printf '[DEV_PAD] %s\n' "$(every_100 60 3000 '2 100 0 0')" >>"$settings" ;;
  path)
    printf '[DEV_TITLE_CHOICES] 0 60\n[DEV_KEYS] 100 4000 87, %s\n' "$(every_100 300 4000 '2 9')" >>"$settings" ;;
  save)
    # The slot menu's words: decide on slot 0, yes to the question, and
    # back out of the list once the save is done.
    printf '[DEV_TITLE_CHOICES] 0 60\n[DEV_KEYS] 200 4000 68\n[DEV_SAVE_INPUT] 100 10 0, 140 0 1, 150 10 0, 500 20 0\n' \
      >>"$settings" ;;
  savekeys)
    # The same by the keyboard: D to the spot (still held as the menu
    # opens), then Enter on slot 0, Left and Enter for yes, Escape out.
    printf '[DEV_TITLE_CHOICES] 0 60\n[DEV_KEYS] 200 400 68, 700 2 10, 740 2 141, 750 2 10, 1100 2 145\n' \
      >>"$settings" ;;
  held)
    sed -i 's/^\[DEV_SAVE_SPOT\].*/[DEV_SAVE_SPOT] 190 0 14 1/' "$settings"
    printf '[DEV_TITLE_CHOICES] 0 60\n[DEV_KEYS] 100 4000 87\n' >>"$settings" ;;
  *) echo "no mode $mode" >&2; exit 2 ;;
esac
# The path's run also counts its frames by stage (each room, the pause).
[ "$mode" = path ] && export ZORVANE_FRAME_STATS=1
start_zorvane "$exe" "$game" "$settings" "$game/stderr"
shown='\[TitleMenu\]|\[cR000\] title: c|\[DevTour\]|\[cDemoGameRoom\]|\[EnemySet\]|\[MenuFlow\]|\[ScenarioManager\]'
if [ "$mode" = path ]; then
  last='\[MenuFlow\] resumed'
  wait_for_after "$game/stderr" "$seconds" 'set 1 armed' "$last"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  expect_in_order "$game/stderr" "$shown" \
    'title: chapter 0 requested: room 1f8 entry 0' \
    'R1f8 runs cDemoGameRoom' \
    '\[cDemoGameRoom\] exit 1 \(marker 1\) to area R190: player at ' \
    'R190 runs' \
    '\[EnemySet\] room 190: set 1 armed' \
    '\[MenuFlow\] paused: player at' \
    '\[MenuFlow\] menu opened: element' \
    "$last"
  # Each stage of the path has figures of its own at exit: the rooms and
  # the pause over the battle room.
  for stage in R000 R1f8 R190 'R190 paused'; do
    grep -aEq "^zorvane: stage $stage frames=[1-9][0-9]* .*fps=[0-9.]+ ms=[0-9.]+ busy=" "$game/stderr" ||
      { echo "no frame figures of stage $stage:" >&2; grep -a '^zorvane: stage' "$game/stderr" >&2; exit 1; }
  done
  echo "the new game starts in the demo room 0x1f8; its exit leads to the battle room, where the pause menu opens and closes"
  exit 0
fi
if [ "$mode" = held ]; then
  last="\\[DevSave\\] save spot's menu open 60 frames"
  wait_for_line "$game/stderr" "$seconds" "$last"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  expect_in_order "$game/stderr" '\[DevSave\] save spot|\[EnemySet\]|R190 runs' \
    'R190 runs' \
    '\[EnemySet\] room 190: set 1 armed' \
    '\[DevSave\] save spot of area R190: checkpoint at' \
    "\\[DevSave\\] save spot's menu opened: player at .*; soldier at " \
    "$last"
  opened=$(grep -a -m1 "^\[DevSave\] save spot's menu opened: " "$game/stderr" | sed 's/.*: player/player/')
  held=$(grep -a -m1 "^$last: " "$game/stderr" | sed 's/.*: player/player/')
  [ "$opened" = "$held" ] || { echo "the room moved under the open menu: \"$opened\", then \"$held\"" >&2; exit 1; }
  echo "the save spot's menu holds the room: 60 frames after it opened, $held"
  exit 0
fi
if [ "$mode" = save ] || [ "$mode" = savekeys ]; then
  shown='\[DevSave|\[DevSaveMenu\]|\[ContinueData\]|\[SaveInput\]|\[HudSystem\] message'
  last="\\[DevSave\\] save spot's menu closed"
  wait_for_line "$game/stderr" "$seconds" "$last"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  expect_in_order "$game/stderr" "$shown" \
    '\[DevSave\] save spot of area R1f8: checkpoint at' \
    '\[ContinueData\] data99 saved: chapter 0, play time [0-9]+, position' \
    '\[DevSaveMenu\] 30 slots listed, 0 used' \
    '\[HudSystem\] message window 10000003 opened' \
    "$last: slot 00 valid"
  spot=$(grep -a -m1 '^\[DevSave\] save spot of area R1f8: checkpoint at ' "$game/stderr" | sed 's/.*checkpoint at //')
  saved=$(grep -a '^\[ContinueData\] data99 saved: ' "$game/stderr" | tail -n 1 | sed 's/.*data99 saved: //')
  [ "${saved##*position }" = "$spot" ] || { echo "the continue record ($saved) is not at the spot ($spot)" >&2; exit 1; }
  # D is held the whole time: the play held under the menu keeps the player
  # on the spot until it closes.
  closed=$(grep -a -m1 "^\[DevSave\] save spot's menu closed: " "$game/stderr" | sed 's/.*player at //')
  [ "$closed" = "$spot" ] || { echo "the player walked on under the open menu: at $closed, saved at $spot" >&2; exit 1; }
  [ -s "$(find "$game" -name data00 -type f | head -n 1)" ] || { echo "no slot 0 file after the save" >&2; exit 1; }
  # Run 2: the title's Continue (its question answered yes) into the saved
  # area, the player at the spot.
  again="$game/continue-settings.txt"
  cp "$game/demo-game-settings.txt" "$again"
  by_keys=""
  if [ "$mode" = save ]; then
    printf '[DEV_TITLE_CHOICES] 2 60\n' >>"$again"
  else
    by_keys=" (both by the keys)"
    # Enter every 100 frames, Left between: the start press, the main
    # menu's first item (Continue, with a continue record) and yes to its
    # question.
    printf '[DEV_KEYS] %s, %s\n' "$(every_100 60 1500 '2 10')" "$(every_100 110 1500 '2 141')" >>"$again"
  fi
  start_zorvane "$exe" "$game" "$again" "$game/stderr2"
  wait_for_after "$game/stderr2" "$seconds" '\[cR000\] title: choice 2' '\[Player\] pl0000 spawned at'
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  loaded=$(grep -a -m1 '^\[DevSave\] continue: ' "$game/stderr2" | sed 's/.*continue: //')
  [ "$loaded" = "$saved" ] || { echo "run 2 found \"$loaded\", run 1 saved \"$saved\"" >&2; exit 1; }
  expect_in_order "$game/stderr2" "$shown|\[cR000\] title: c|\[Player\]" \
    '\[cR000\] title: choice 2' \
    '\[ContinueData\] data99 loaded: ' \
    '\[Player\] pl0000 spawned at'
  if [ "$mode" = savekeys ] && grep -aq '^\[SaveInput\]' "$game/stderr" "$game/stderr2"; then
    echo "the save menu took scripted words, not the keys" >&2
    exit 1
  fi
  at=$(grep -a '^\[Player\] pl0000 spawned at' "$game/stderr2" | tail -n 1 | sed 's/.*spawned at (//; s/)$//; s/,//g')
  awk -v a="$at" -v b="$spot" 'BEGIN { split(a, p, " "); split(b, q, " ");
    exit !((p[1] - q[1]) ^ 2 + (p[3] - q[3]) ^ 2 <= 1) }' ||
    { echo "the continue put the player at $at, saved at $spot" >&2; exit 1; }
  echo "the save spot's menu saved slot 0 and the continue record at $spot; the title's Continue put the player at $at${by_keys}"
  exit 0
fi
last='\[TitleMenu\] menu 1: item 0 decided'
wait_for_line "$game/stderr" "$seconds" "$last"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" "$shown" '\[TitleMenu\] start pressed' "$last"
echo "the $mode's presses take the title's start and decide on the main menu's first item"
