#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its developer settings and ZORVANE_LOG=1. The
# log shows the player spawned from its packs; the rooms of area 0x100
# loaded, created and started; the player walked into 0x102, releasing and
# dropping 0x100, 0x101 and 0x103; the tour to area 0x180 leaving the
# scene; the player spawned again and 0x180, 0x18b, 0x18c and the dummy
# room in the next scene, which loads r180's enemy set, reaches play and
# arms the set as the walk starts inside it; each in that order; and each
# room's script class named once (0x100 runs cR100, the others cR0ff). In the
# first scene, also in order: the game camera's eye moving with the walk;
# the cut to r102's fixed view and back to following; the exit there (its
# cover, the player put at its marker, its message); the requested fixed
# shot of sub-mode 7 (its eye at the shot when the requests end) and the
# eye back behind the player before the tour. The music: room 0x100's Day
# track starts as play begins, then 0x101's music area is entered and its
# own track starts, before 0x101 is released. No sound lacks a voice pool.
# Usage: run_room_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 demodata=$2 seconds=$3
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
cd "$game"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" ZORVANE_LOG=1 \
  ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$game/demo-settings.txt" "$exe" 2>"$game/stderr" &
pid=$!
# Stop as soon as the walk in the second scene has left the rooms behind
# it (the last of the lines below), or when the program ends or stalls.
wait_for_line "$game/stderr" "$seconds" '\[StageFlow\] DMY1 released'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid"
grep -a -E '^\[(Player|StageFlow|StageRoomState|DevTour|EnemySetTable|EnemySet|ScenarioManager|AppInit\] developer)|state 3 \(play\) step 0|state 4 \(leave\) step 0' \
  "$game/stderr" >"$game/events"
# The loader finishes a scene's rooms in any order: each run of "loaded" and
# "held" lines is checked sorted.
awk '
  function flush(   i, j, t) {
    for (i = 1; i < n; ++i)
      for (j = i; j > 0 && buf[j - 1] > buf[j]; --j) { t = buf[j]; buf[j] = buf[j - 1]; buf[j - 1] = t }
    for (i = 0; i < n; ++i) print buf[i]
    n = 0
  }
  /^\[StageFlow\] [^ ]+ (loaded|held \(no file\))$/ { buf[n++] = $0; next }
  { flush(); print }
  END { flush() }' "$game/events" >"$game/events.sorted"
mv "$game/events.sorted" "$game/events"
expected=(
  '\[AppInit\] developer settings .*: 17 items'
  '\[DevTour\] area R180: R18b keeps R18c and DMY1 loaded'
  '\[Player\] pl0000 spawned at \(0, 0, 0\)'
  'R100 loaded' 'R101 loaded' 'R102 loaded' 'R103 loaded'
  '\[ScenarioManager\] R100 runs cR100'
  'R100 created' 'R101 created' 'R102 created' 'R103 created'
  'R100 started' 'R101 started' 'R102 started' 'R103 started'
  'state 3 \(play\)'
  '\[DevTour\] walking the player'
  'current room R102'
  'R100 released' 'R101 released' 'R103 released'
  'R100 dropped' 'R101 dropped' 'R103 dropped'
  '\[DevTour\] to area R180'
  'state 4 \(leave\)'
  'R102 released' 'R102 dropped'
  '\[Player\] pl0000 spawned'
  'DMY1 held \(no file\)' 'R180 loaded' 'R18b loaded' 'R18c loaded'
  '\[ScenarioManager\] R180 runs cR0ff'
  'R180 created' 'R18b created' 'R18c created' 'DMY1 created'
  '\[EnemySetTable\] room 180: 1 sets loaded'
  'R180 started' 'R18b started' 'R18c started' 'DMY1 started'
  'state 3 \(play\)'
  '\[EnemySet\] room 180: set 1 armed'
  'current room R18c'
  'R180 released' 'R18b released' 'DMY1 released'
)
# Each pattern on a later line of the file than the one before; the number
# of the last line matched in $line.
in_order() {
  local file=$1 what=$2
  shift 2
  line=0
  for want in "$@"; do
    found=$(tail -n +"$((line + 1))" "$file" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
    if [ -z "$found" ]; then
      echo "after line $line of the $what log, no line matches: $want" >&2
      cat "$file" >&2
      exit 1
    fi
    line=$((line + found))
  done
}
in_order "$game/events" room "${expected[@]}"
# Each room's script class is named once, and every demo room runs the
# fallback class or room 0x100's plain one.
runs=$(grep -a -E '^\[ScenarioManager\] [^ ]+ runs ' "$game/stderr" || true)
if [ -z "$runs" ] || echo "$runs" | grep -q -v -E ' runs (cR0ff|cR100)$' ||
  [ -n "$(echo "$runs" | awk '{print $2}' | sort | uniq -d)" ]; then
  echo "the room classes are not each named once as cR0ff or cR100:" >&2
  echo "$runs" >&2
  exit 1
fi
# The equipment reload starts at both scene entries and comes back to idle
# (or finds nothing to reload).
for want in 'reload started' '(idle after|nothing to reload)'; do
  n=$(grep -acE "^\[EquipReload\] kind 0: $want" "$game/stderr" || true)
  if [ "$n" -lt 2 ]; then
    echo "the equipment reload logs '$want' $n times, not at both scene entries" >&2
    cat "$game/stderr" >&2
    exit 1
  fi
done

# The first scene's camera, exit and developer lines.
sed -n '1,/\[DevTour\] to area/p' "$game/stderr" | grep -a -E '^\[(Camera|RoomAreaData|DevTour)\]' >"$game/camera"
camera=(
  '\[Camera\] follow frame 0: sub-mode 0 '
  '\[DevTour\] walking the player'
  '\[Camera\] follow frame [0-9]+: track 1 eye 25\.000 12\.000 16\.000$'
  '\[Camera\] follow frame [0-9]+: sub-mode 0 '
  '\[RoomAreaData\] room 102: exit 1 fired'
  '\[RoomAreaData\] exit 1: cover 2324 '
  '\[RoomAreaData\] exit 1: player to marker 1 at \(50, 0, 0\)'
  '\[RoomAreaData\] exit 1: message \(1, 1\)'
  '\[DevTour\] camera sub-mode 7 requested'
  '\[Camera\] follow frame [0-9]+: sub-mode 7 '
  '\[DevTour\] camera sub-mode 7 no longer requested after 60 frames: eye '
)
in_order "$game/camera" camera "${camera[@]}"
# The eye moves with the walk (and the exit's warp), along +x, line after
# line of the follow sub-modes; sub-mode 7's shot stands 8 units back and
# 0.427 up from the player; after it a line shows the eye behind the player
# again, higher and closer.
awk '
  function fail(why) { print why >"/dev/stderr"; bad = 1; exit 1 }
  /^\[Camera\]/ && / sub-mode [0-9]+ / {
    x = $(NF - 2)
    if (n++ == 0) first = x
    else if (x < last - 0.01) fail("the eye goes back against the walk: " $0)
    last = x
  }
  /no longer requested/ { shot = 1
    if ($(NF - 1) < 0.327 || $(NF - 1) > 0.527 || $NF < -8.103 || $NF > -7.903) fail("the eye is not at the fixed shot: " $0) }
  shot && /^\[Camera\]/ && / sub-mode 0 / && $(NF - 1) > 1.2 && $NF > -6 { back = 1 }
  END {
    if (bad) exit 1
    if (n < 2 || last - first < 50) fail("the eye does not move with the walk")
    if (!back) fail("the eye does not come back behind the player after the fixed shot")
  }' "$game/camera" || { cat "$game/camera" >&2; exit 1; }
# The second scene's room intro: room 0x180's start opens it, its camera
# set's opening motion plays under script control, and the opening ends
# when the motion does, before the walk leaves the area's first rooms.
sed -n '/\[DevTour\] to area/,$p' "$game/stderr" | grep -a -E '^\[(RoomIntro|StageFlow|StageRoomState)\]' >"$game/intro"
intro=(
  '\[RoomIntro\] room 180 starts its intro'
  '\[RoomIntro\] opening: camera motion of room 180 \([0-9]+ bytes\) under script control'
  '\[RoomIntro\] opening done after 3[0-9] frames'
  'DMY1 released'
)
in_order "$game/intro" intro "${intro[@]}"
# The first scene's music.
sed -n '1,/\[DevTour\] to area/p' "$game/stderr" |
  grep -a -E '^\[(SoundArea|BgmManager)\]|R101 (started|released)|state 3 \(play\) step 0' >"$game/music"
music=(
  'R101 started'
  '\[BgmManager\] bank 0: track 1 started'
  'state 3 \(play\)'
  '\[SoundArea\] room 101: music area 1 entered'
  '\[BgmManager\] bank 0: track 3 started'
  'R101 released'
)
in_order "$game/music" music "${music[@]}"
# Every sound of the demo (its music, the rooms' and the player's banks) has
# a voice pool that plays its format.
if grep -a 'W201007221[2-5]' "$game/stderr" >&2; then
  echo "a sound of the demo met no voice pool that plays it" >&2
  exit 1
fi
echo "the demo rooms load, start, follow the walk and the tour, and release in order; the camera follows the walk, cuts to the fixed view and back, takes the fixed shot and comes back; the exit covers, warps and sends its message; entering r101's music area plays its track; the room intro plays its camera motion"
