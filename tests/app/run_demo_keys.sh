#!/usr/bin/env bash
# Plays the demo as a person would, by keys alone: zorvane on the GL backend
# in the demo game folder with the game's settings ("demo-game-settings.txt",
# no scripted input), in a window of an Xvfb display of 320 x 180 (a
# sixteenth of the 1280 x 720 frame, the back buffer at that size: every
# region read is a design rectangle scaled to it, every count scaled by the
# area), with key events sent to its window (demokeys) as the log shows each
# stage. The play falls in two parts, each a run of its own:
# "play": Return at the title until the start press is taken, Return on the
# main menu's first item, Down to sub-menu A's new game (the picture, still
# before it, changes as the cursor moves), Return through the question
# and the difficulty to the new game in the demo's room 0x1f8 under chapter
# 0's title card, whose window shows the lit player on its stone floor
# (demoshot); W held to the room's exit, the
# battle room 0x190 and its sets; Tab opens the pause menu (the window
# does not change under it for 3 s) and closes it.
# The window's regions read on the way (demoshot rect, 1280 x 720 design
# rectangles scaled to the window, less a border of 4 design pixels): the boot's logo word lit; the sub-menu's
# rows change as Down moves the cursor; in the room the floor band neither
# black nor the clear colour; beside the soldiers the vitality gauge's bar
# lit (the HUD fades out where no foe is). The save
# spot moved into the battle room ahead of the player's entry, between the
# soldiers' places (they stand to its sides, in view): walking on
# it opens the slot menu over the held room (the window still, the log's
# player and soldier where they stood 60 frames before), Return, Left and
# Return save slot 0 (its file written), Backspace closes it; the pause
# menu's first weapon icon lit; Return punches until a strike lands on a
# soldier, on until one of them dies (the gauge's bar lit beside them), and
# on until the set's last soldier falls, its verse is graded and the
# tally's panel shows over the battle. Under the slot menu the soldier's
# body, where the log projects it, holds its green texels. The battle is
# chapter 0's last: the chapter ends into the results room, whose Return
# goes on to the continue point (the save spot, within 1 unit), where
# Escape opens the pause screen, drawn, whose quit Down reaches (open now
# that the chapter's end cleared chapter 0).
# "quit": from the boot without its logos, with chapter 0 recorded cleared
# ("[DEV_CHAPTER_CLEARED] 0") and the save spot just ahead of the player's
# start in room 0x1f8: the title's new game by the same keys, W onto the
# spot, slot 0 saved as above; then back to the title: the pause screen's
# quit (Escape, Down, Return, yes), the chapter menu room (its music track
# 16 started), its list (Tab, Up to its last entry, Return, yes), and the
# title's Continue puts the player within 1 unit of the saved point. A
# second start: the title's Continue by Return and Left puts the player
# there again.
# Exits 77 (skipped) without Xvfb, the tools or a GL context on the display.
# Each start may go STALL seconds without progress (a stage reached, the log growing).
# Usage: run_demo_keys.sh ZORVANE DEMODATA DEMOSHOT DEMOKEYS STALL play|quit
set -euo pipefail
# Keys sent and the window read by the clock: the frames held to it.
export ZORVANE_FREE_FRAMES=0
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/xvfb_game.sh"
exe=$1 demodata=$2 demoshot=$3 demokeys=$4 seconds=$5 part=$6
case "$part" in play | quit) ;; *) echo "no part $part" >&2; exit 2 ;; esac
command -v Xvfb >/dev/null || { echo "no Xvfb" >&2; exit 77; }
[ -x "$demoshot" ] && [ -x "$demokeys" ] || { echo "no demoshot or demokeys (built without Xlib)" >&2; exit 77; }
# The window at a sixteenth of the 1280 x 720 frame: every reading is of a
# design rectangle scaled to it, a mean, a hash or a count scaled by its
# area. The frames are the run's cost (the software renderer drew half of
# each at 640 x 360): at 1280 x 720 the run took 452 CPU s, at 640 x 360
# 217, at 320 x 180 136.
width=320 height=180
start_xvfb_game "$demodata" "${width}x${height}"
settings="$game/keys-settings.txt"
# The play: the save spot moved into the battle room (below), and the
# soldiers at half the game settings' hit points: each falls to the same
# punches, fewer of them (the fight is the run's longest stage). The quit:
# the spot a few steps ahead of the player's start in room 0x1f8, chapter 0
# cleared as the play's chapter end leaves it, no logos (the play read one).
hp=$(sed -n 's/^\[DEV_ENEMY_HP\] \([1-9][0-9]*\)$/\1/p' "$game/demo-game-settings.txt")
[ -n "$hp" ] || { echo "the game's settings give the soldiers no hit points" >&2; exit 1; }
if [ "$part" = play ]; then
  area=R190
  sed -e 's/^\[DEV_SAVE_SPOT\].*/[DEV_SAVE_SPOT] 190 0 9 1/' -e "s/^\[DEV_ENEMY_HP\].*/[DEV_ENEMY_HP] $((hp / 2))/" \
    "$game/demo-game-settings.txt" >"$settings"
else
  area=R1f8
  sed -e 's/^\[DEV_SAVE_SPOT\].*/[DEV_SAVE_SPOT] 1f8 0 4 1/' "$game/demo-game-settings.txt" >"$settings"
  printf '[DEV_CHAPTER_CLEARED] 0\n[DEV_LOGO_SKIP] 1\n' >>"$settings"
fi
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_BACK_BUFFER="${width}x${height}" ZORVANE_SETTINGS="$settings" "$exe" 2>"$game/stderr" &
pid=$!
deadline=$((SECONDS + seconds))
has() { grep -aqE -- "$1" "$game/stderr"; }
fail() {
  echo "$1" >&2
  grep -aE '\[TitleMenu\]|\[cR000\] title: c|\[DevTour\]|\[EnemySet\]|\[MenuFlow\]|\[UiFlow\]|\[DevSave|\[ScenarioManager\]|\[PauseSubScreen\]|\[ChapterMenu\]|\[Ra10\]|\[HudSystem\] message' \
    "$game/stderr" | tail -30 >&2 || true
  exit 1
}
wait_for '\[Graphic\] device'
if has 'no OpenGL 4.5 context'; then
  echo "no GL context on the display: skipped" >&2
  exit 77
fi
# Design rectangles (x0 y0 x1 y1 of 1280 x 720) in the window (scaled),
# and less a border of 4 design pixels.
# Runs the command every INTERVAL seconds until it succeeds (0) or the
# deadline passes (1).
poll_until() {
  local every=$1
  shift
  while still_going; do
    "$@" && return 0
    sleep "$every"
  done
  return 1
}
# worked SECONDS CPU: waits SECONDS and until the program has had CPU more
# seconds of its CPU time (the frames a wait stands for, also when a loaded
# machine holds the program back); fails when it ends or the run stalls.
worked() {
  local from
  from=$(cpu_of "$pid")
  sleep "$1"
  until awk -v a="$from" -v b="$(cpu_of "$pid")" -v d="$2" 'BEGIN { exit !(b != "" && b - a >= d) }'; do
    kill -0 "$pid" 2>/dev/null || fail "zorvane ended while the window was watched"
    still_going || fail "zorvane did no work while the window was watched"
    sleep 0.25
  done
}
scaled() { echo "$(($1 * width / 1280)) $(($2 * height / 720)) $(($3 * width / 1280)) $(($4 * height / 720))"; }
inset() {
  local bx=$((4 * width / 1280)) by=$((4 * height / 720))
  # shellcheck disable=SC2046
  set -- $(scaled "$@")
  echo "$(($1 + bx)) $(($2 + by)) $(($3 - bx)) $(($4 - by))"
}
# A count of texels of the 1280 x 720 frame in the window.
scaled_count() { echo $(($1 * width * height / (1280 * 720))); }
# The region's hash (demoshot rect's reading); lit_region tells whether its
# mean colour is lit.
region_hash() {
  # shellcheck disable=SC2046
  "$demoshot" rect $(inset "$@") | sed 's/.* hash \([0-9a-f]*\) .*/\1/'
}
lit_region() {
  # shellcheck disable=SC2046
  "$demoshot" rect $(inset "$@") >/dev/null
}
# Yes to a question (Left, then Return) until the log holds WHAT; WHY
# names the stage when it never comes.
yes_until() {
  local what=$1 why=$2
  until has "$what"; do
    kill -0 "$pid" 2>/dev/null || fail "zorvane ended before $why"
    still_going || fail "no $why"
    "$demokeys" Left tap || true
    sleep 0.3
    "$demokeys" Return tap || true
    briefly has "$what" || true
  done
  stage_reached "$what"
}
# Return at the title, once its loop runs (mode 3: a press before it is
# not taken), until the start press is taken.
title_start() {
  wait_for '^\[cR000\] title: mode 3$'
  tap_until Return '^\[TitleMenu\] start pressed'
}
# The boot's logo lit before the title takes any key. Its word is drawn at
# its texture's size in the middle of demodata's logo rectangle (320 232 960
# 392, black round the word at any window size): the word's own rectangle
# is read, and a reading counts only while the title room has not started
# (the title's picture lights the same place).
if [ "$part" = play ]; then
  logo=0
  until [ "$logo" = 1 ]; do
    kill -0 "$pid" 2>/dev/null || fail "zorvane ended before its logo"
    still_going || fail "the logo's word was never lit"
    has '\[ScenarioManager\] R000 runs' && fail "the title room started before the boot's logo was seen lit"
    if lit_region 584 300 696 324 && ! has '\[ScenarioManager\] R000 runs'; then logo=1; else sleep 0.2; fi
  done
  noted "the logo lit"
fi
title_start
wait_for '\[TitleMenu\] menu 1 open'
tap_until Return '\[TitleMenu\] menu 1: item 0 decided'
wait_for '\[TitleMenu\] menu 2 open'
if [ "$part" = play ]; then
  # The sub-menu's three rows (the item rectangle and two row steps below).
  rows="440 200 840 376"
  # The sub-menu, once still (two pictures a second apart the same), changes
  # where its cursor is when Down moves it.
  now=
  still=$("$demoshot" hash) || fail "the window cannot be read on the sub-menu"
  while still_going; do
    sleep 1
    now=$("$demoshot" hash) || fail "the window cannot be read on the sub-menu"
    [ "$now" = "$still" ] && break
    still=$now
  done
  [ "$now" = "$still" ] || fail "the sub-menu's picture does not settle"
  noted "the sub-menu still"
  # shellcheck disable=SC2086
  rows_before=$(region_hash $rows) || fail "the sub-menu's rows cannot be read"
  tap_until Down '\[TitleMenu\] menu 2: item 0'
  moved=0
  while still_going; do
    sleep 0.5
    now=$("$demoshot" hash) || fail "the window cannot be read on the sub-menu"
    if [ "$now" != "$still" ]; then moved=1; break; fi
  done
  [ "$moved" = 1 ] || fail "the sub-menu's picture did not change as Down moved its cursor"
  # shellcheck disable=SC2086
  rows_after=$(region_hash $rows) || fail "the sub-menu's rows cannot be read"
  [ "$rows_after" != "$rows_before" ] || fail "the sub-menu's rows did not change as Down moved its cursor"
else
  tap_until Down '\[TitleMenu\] menu 2: item 0'
fi
# Return on the new game opens its question; Return there goes on through
# the difficulty to the chapter's start.
tap_until Return '^\[HudSystem\] message window 20000014 opened'
tap_until Return 'title: chapter 0 requested: room 1f8'
wait_for 'R1f8 runs cDemoGameRoom'
# The chapter start's title card over the room.
wait_for '\[cDemoGameRoom\] chapter 0 card shown'
if [ "$part" = play ]; then
  # The window shows the lit player on the room's stone floor once the picture
  # has faded in.
  poll_until 0.5 "$demoshot" stone || fail "the window does not show the lit player on room 0x1f8's floor"
  noted "the lit player on the stone floor"
  # The floor band (ReadWindow's: rows 80-95 %, columns 30-70 %) is neither
  # black nor the clear colour (0x606060).
  # The stone floor's mean passes near the clear colour as the room fades in:
  # read until the fade is done.
  floor_shown() {
    # shellcheck disable=SC2046
    floor=$("$demoshot" rect $(scaled 384 576 896 684) | sed 's/^mean (\([0-9]*\), \([0-9]*\), \([0-9]*\)).*/\1 \2 \3/')
    awk -v c="$floor" 'BEGIN { n = split(c, v, " "); if (n != 3) exit 1; far = 0;
      for (i = 1; i <= 3; ++i) { d = v[i] - 96; if (d > 8 || d < -8) far = 1 }
      exit !(far && (v[1] > 40 || v[2] > 40 || v[3] > 40)) }'
  }
  poll_until 0.5 floor_shown || fail "the floor band ($floor) is black or the clear colour"
  noted "the floor band lit"
fi
"$demokeys" w press
if [ "$part" = play ]; then
  wait_for '\[cDemoGameRoom\] exit 1 \(marker 1\) to area R190: player at '
  wait_for '\[EnemySet\] room 190: set 1 armed'
  # W still held: the player walks onto the save spot, the slot menu opens
  # over the held room; the window settles and stays.
  wait_for "\\[DevSave\\] save spot's menu open 60 frames"
  opened=$(grep -a -m1 "^\[DevSave\] save spot's menu opened: " "$game/stderr" | sed 's/.*: player/player/')
  held=$(grep -a -m1 "^\[DevSave\] save spot's menu open 60 frames: " "$game/stderr" | sed 's/.*: player/player/')
  case "$opened" in *"soldier at"*) ;; *) fail "no soldier stood in the room as the slot menu opened: $opened" ;; esac
  [ "$opened" = "$held" ] || fail "the room moved under the slot menu: \"$opened\", then \"$held\""
  # A soldier in the window, where the log's projection of its body puts it
  # (the standing soldier seen largest in the frame, the room held
  # under the menu; the log's box is of the 1280 x 720 frame): its green
  # texels.
  box=$(grep -a -m1 -E "^\[DevSave\] save spot's menu open 60 frames: soldier #[0-9]+ on screen " "$game/stderr" |
    sed 's/.*on screen //' || true)
  [ -n "$box" ] || fail "the log gives no screen box of a soldier under the slot menu: $(grep -a "menu open 60 frames: .*on screen" "$game/stderr" || true)"
  # shellcheck disable=SC2046,SC2086
  soldier=$("$demoshot" rect $(scaled $box) | sed 's/.* soldier \([0-9]*\)$/\1/') || true
  [ "${soldier:-0}" -ge "$(scaled_count 200)" ] 2>/dev/null ||
    fail "the soldier's box ($box of 1280 x 720) holds ${soldier:-no} of its green texels"
  noted "the soldier's green texels"
else
  # W held: the player walks onto the save spot ahead, whose slot menu
  # opens over the held room.
  wait_for "\\[DevSave\\] save spot's menu opened: "
fi
"$demokeys" w release
# Slot 0 decided, yes to the question, then out of the list once saved.
tap_until Return '\[HudSystem\] message window 10000003 opened'
sleep 0.5
saved() { has '\[ContinueData\] data99 saved' && [ -s "$(find "$game" -name data00 -type f | head -n 1)" ]; }
until saved; do
  kill -0 "$pid" 2>/dev/null || fail "zorvane ended before the save"
  still_going || fail "slot 0 was never saved"
  "$demokeys" Left tap || true
  sleep 0.3
  "$demokeys" Return tap || true
  briefly saved || true
done
# Backspace backs out of the list (Escape is also the game's pause key).
tap_until BackSpace "\\[DevSave\\] save spot's menu closed: slot 00 valid"
spot=$(grep -a -m1 "^\\[DevSave\\] save spot of area $area: checkpoint at " "$game/stderr" | sed 's/.*checkpoint at //')
[ -n "$spot" ] || fail "no checkpoint of the save spot in area $area"
if [ "$part" = play ]; then
  tap_until Tab '\[MenuFlow\] paused'
  # The room is held behind the pause menu: once its opening fade and the
  # camera's last step are done (two pictures the same, a second and half a
  # CPU second of the program's apart: on a loaded machine a second of the
  # clock may hold no frame), a picture 3 s and 1.5 CPU s later is the same.
  before=$("$demoshot" hash) || fail "the window cannot be read under the pause menu"
  settled=0
  until [ "$settled" = 1 ]; do
    still_going || fail "the window under the pause menu does not settle"
    worked 1 0.5
    now=$("$demoshot" hash) || fail "the window cannot be read under the pause menu"
    [ "$now" = "$before" ] && settled=1
    before=$now
  done
  worked 3 1.5
  after=$("$demoshot" hash) || fail "the window cannot be read under the pause menu"
  [ "$before" = "$after" ] || fail "the window changed under the pause menu ($before, then $after)"
  noted "the window held under the pause menu"
  # The pause menu's equipment page: the first weapon slot's icon lit.
  # shellcheck disable=SC2046
  lit_region 136 216 200 280 ||
    fail "the pause menu's first weapon icon is not lit: $("$demoshot" rect $(inset 136 216 200 280) || true)"
  tap_until Tab '\[MenuFlow\] resumed'
  # The fight: Return (the punch) tapped where the soldiers stand until a
  # strike lands on one (its hit reaction: flinch, stun, knock-back or fall).
  resumed_at=$(grep -an '^\[MenuFlow\] resumed' "$game/stderr" | tail -n 1 | cut -d: -f1)
  soldier_did() {
    tail -n +"$resumed_at" "$game/stderr" | grep -aqE "^\\[em0000\\] #[0-9]+ action ($1)\$"
  }
  # punch_until ACTIONS EVERY BEFORE MISSED: Return tapped every EVERY
  # seconds until a soldier takes one of ACTIONS; fails when zorvane ends
  # first ("zorvane ended before BEFORE") or at the deadline (MISSED).
  punch_until() {
    until soldier_did "$1"; do
      kill -0 "$pid" 2>/dev/null || fail "zorvane ended before $3"
      still_going || fail "$4"
      "$demokeys" Return tap || true
      sleep "$2"
    done
  }
  stage_reached "the pause closed, the window read"
  punch_until '5[2-9]|6[0-9]' 0.4 "a strike landed" "no punch by Return landed on a soldier"
  # On until one of them dies (its death, 97-99) to the punches alone; the
  # player must still stand.
  punch_until '9[7-9]' 0.25 "a soldier fell" "the punches by Return felled no soldier"
  felled=$(tail -n +"$resumed_at" "$game/stderr" | grep -aE -m1 '^\[em0000\] #[0-9]+ action (9[7-9])$')
  if tail -n +"$resumed_at" "$game/stderr" | grep -aqE '^\[em0000\] #[0-9]+ action [0-9]+ struck the player: vitality (0|-[0-9]+)$'; then
    fail "the soldiers felled the player before $felled"
  fi
  # The HUD shows with the soldiers near (it fades out where no foe is):
  # the vitality gauge's bar is lit.
  poll_until 0.5 lit_region 40 54 360 66 || fail "the vitality gauge's bar is not lit beside the soldiers"
  # On punching until the set's last soldier falls: its verse is graded and
  # the tally's panel (its checker, blue squares of 0x3070c0, over the battle)
  # shows where the battle alone is the grey room.
  stage_reached "a soldier felled, the gauge lit"
  until has '^\[BattleResults\] verse 1 graded: rank '; do
    kill -0 "$pid" 2>/dev/null || fail "zorvane ended before the battle's end"
    still_going || fail "the punches by Return did not end the battle: $(grep -ac ' action 99$' "$game/stderr") soldiers fell"
    "$demokeys" Return tap || true
    sleep 0.25
  done
  if grep -aqE '^\[em0000\] #[0-9]+ action [0-9]+ struck the player: vitality (0|-[0-9]+)$' "$game/stderr"; then
    fail "the soldiers felled the player before the battle's end"
  fi
  blue_panel() {
    # shellcheck disable=SC2046
    panel=$("$demoshot" rect $(scaled 344 144 936 576) | sed 's/^mean (\([0-9]*\), \([0-9]*\), \([0-9]*\)).*/\1 \2 \3/')
    awk -v c="$panel" 'BEGIN { n = split(c, v, " "); exit !(n == 3 && v[3] > v[1] + 40 && v[3] > v[2] + 20) }'
  }
  poll_until 0.3 blue_panel || fail "the tally's panel never showed over the battle (its mean $panel)"
  noted "the tally's panel"
  # The battle is chapter 0's last: the room stands a while, then the chapter
  # ends, graded (a rank of 3-8, not the "-" of no grade), into the results
  # room, which shows that award; Return there goes on through its steps (the
  # result, the record stored, its autosave) to the continue point, the save
  # spot in the battle room.
  wait_for '^\[cDemoBattleRoom\] verse 1 over: chapter 0 ends, graded: rank [3-8] '
  wait_for '^\[Ra20\] results: chapter 0 award [3-8] phase 0$'
  mark=$(($(wc -l <"$game/stderr") + 1))
  has() { tail -n +"$mark" "$game/stderr" | grep -aqE -- "$1"; }
  tap_until Return '^\[Ra20\] phase 6$'
  wait_for '^\[Player\] pl0000 spawned at'
  at=$(tail -n +"$mark" "$game/stderr" | grep -a '^\[Player\] pl0000 spawned at' | tail -n 1 | sed 's/.*spawned at (//; s/)$//; s/,//g')
  awk -v a="$at" -v b="$spot" 'BEGIN { split(a, p, " "); split(b, q, " ");
    exit !((p[1] - q[1]) ^ 2 + (p[3] - q[3]) ^ 2 <= 1) }' ||
    fail "the continue after the chapter's results put the player at $at, saved at $spot"
fi
# Escape opens the pause screen, Down goes to its quit entry (open: chapter
# 0 is cleared, by the play's chapter end or by the quit's settings); in the
# quit, Return and yes (Left, Return) send the game to the chapter menu
# room, whose list (Tab) ends, Up from its first entry, with the quit to the
# title; yes there. The lines looked for are those after the mark.
mark=$(($(wc -l <"$game/stderr") + 1))
has() { tail -n +"$mark" "$game/stderr" | grep -aqE -- "$1"; }
# The chapter menu room draws slowly on the software renderer: its keys
# are held (hold, hold_until).
tap_until Escape '^\[PauseSubScreen\] 0x[0-9a-f]+ opened: '
# Its backdrop over the held room: the left margin beside the entries in
# the demo's panel colour (blue above red and green).
pause_panel() {
  # shellcheck disable=SC2046
  c=$("$demoshot" rect $(inset 472 208 512 496) | sed 's/^mean (\([0-9]*\), \([0-9]*\), \([0-9]*\)).*/\1 \2 \3/')
  awk -v c="$c" 'BEGIN { n = split(c, v, " "); exit !(n == 3 && v[3] > v[1] + 20 && v[3] > v[2] + 30) }'
}
until pause_panel; do
  still_going || fail "the pause screen's backdrop is not drawn: mean $c"
  sleep 0.3
done
noted "the pause screen drawn"
tap_until Down '^\[PauseSubScreen\] choice 2$'
if [ "$part" = play ]; then
  stop_zorvane "$pid"
  pid=
  echo "by keys alone: the title's logo, start and menus, the new game's room on screen, its door to the battle" \
    "room, the save spot's slot menu over the held room, the pause there, the battle won by punches with its tally," \
    "the chapter's results, the continue at the saved point and the pause screen's quit open"
  exit 0
fi
tap_until Return '^\[PauseSubScreen\] entry 2 decided$'
yes_until '^\[ScenarioManager\] Ra10 runs ' "chapter menu room after the pause screen's quit"
wait_for '^\[ChapterMenu\] screen 0x[0-9a-f]+ opened'
# The chapter menu room's own music (track 16 of the demo's table).
wait_for '^\[BgmManager\] bank [0-9]+: track 16 started'
hold_until Tab '^\[ChapterMenu\] list cursor 0: '
# Up until the cursor rests on the quit: a held key repeats once the menu
# runs fast, so the cursor can pass entry 9; the last cursor line counts.
last_cursor() { tail -n +"$mark" "$game/stderr" | grep -a '^\[ChapterMenu\] list cursor' | tail -n 1; }
on_the_quit() { last_cursor | grep -qE ': entry 9$'; }
until on_the_quit; do
  kill -0 "$pid" 2>/dev/null || fail "zorvane ended before the chapter list's quit"
  still_going || fail "the chapter list's cursor never rested on the quit ($(last_cursor))"
  "$demokeys" Up press || true
  sleep 0.2
  "$demokeys" Up release || true
  briefly on_the_quit || true
done
stage_reached "the chapter list's quit"
mark=$(($(wc -l <"$game/stderr") + 1))
hold_until Return '^\[Ra10\] action 10$'
until has '^\[ScenarioManager\] R000 runs '; do
  kill -0 "$pid" 2>/dev/null || fail "zorvane ended before the title"
  still_going || fail "the chapter menu's quit never reached the title"
  has '^\[ChapterMenu\] choice 9$' || fail "the chapter menu's list decided another entry than the quit"
  hold Left
  sleep 0.3
  hold Return
  briefly has '^\[ScenarioManager\] R000 runs ' && break
  # A no (or a missed yes) closes the question: the quit again. The mark
  # moves to just past that line, not to the log's end, and the held
  # Return stops at the title too: a held Return can both open the
  # question and answer it, and a yes whose title came after the check
  # above would be lost, its Return pressed on the title for good.
  if has '^\[Ra10\] action 0$'; then
    mark=$((mark + $(tail -n +"$mark" "$game/stderr" | grep -anE '^\[Ra10\] action 0$' | tail -n 1 | cut -d: -f1)))
    hold_until Return '^\[Ra10\] action 10$|^\[ScenarioManager\] R000 runs '
  fi
done
# The title's Continue (its menu's first item now), yes: the player back
# where it was saved.
title_start
wait_for '^\[TitleMenu\] menu 1 open'
tap_until Return '^\[TitleMenu\] menu 1: item 0 decided'
yes_until '^\[Player\] pl0000 spawned at' "player in the room after the title's Continue"
at=$(tail -n +"$mark" "$game/stderr" | grep -a '^\[Player\] pl0000 spawned at' | tail -n 1 | sed 's/.*spawned at (//; s/)$//; s/,//g')
awk -v a="$at" -v b="$spot" 'BEGIN { split(a, p, " "); split(b, q, " ");
  exit !((p[1] - q[1]) ^ 2 + (p[3] - q[3]) ^ 2 <= 1) }' ||
  fail "the continue after the quit to the title put the player at $at, saved at $spot"
stop_zorvane "$pid"
pid=
# A second start: Return through the title to its first item (Continue,
# with the continue record) and Left, Return for yes. It reads only the log:
# the smallest frame the tests render, 160 x 90, and the boot's logos left
# out (the first start read the logo).
cp "$settings" "$game/keys-second.txt"
echo '[DEV_LOGO_SKIP] 1' >>"$game/keys-second.txt"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_BACK_BUFFER=160x90 ZORVANE_SETTINGS="$game/keys-second.txt" "$exe" 2>"$game/stderr2" &
pid=$!
deadline=$((SECONDS + seconds))
has() { grep -aqE -- "$1" "$game/stderr2"; }
wait_for '\[Graphic\] device'
title_start
wait_for '\[TitleMenu\] menu 1 open'
tap_until Return '\[TitleMenu\] menu 1: item 0 decided'
yes_until '^\[Player\] pl0000 spawned at' "player in the room after the title's Continue"
stop_zorvane "$pid"
pid=
at=$(grep -a '^\[Player\] pl0000 spawned at' "$game/stderr2" | tail -n 1 | sed 's/.*spawned at (//; s/)$//; s/,//g')
awk -v a="$at" -v b="$spot" 'BEGIN { split(a, p, " "); split(b, q, " ");
  exit !((p[1] - q[1]) ^ 2 + (p[3] - q[3]) ^ 2 <= 1) }' ||
  fail "the continue put the player at $at, saved at $spot"
echo "by keys alone: a new game saved at the save spot, the pause screen's and the chapter menu's quits to the" \
  "title, whose Continue puts the player at the saved point, in the same start and in a second one"
