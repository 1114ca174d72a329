#!/usr/bin/env bash
# Writes the demo game folder and the surface-marker folder over it
# (demodata --surface-marker: the battle room without soldiers, a patch of
# its floor of the contact-marker flag behind the start, the player's bank
# with the marker's effects, the pad running the player back onto it from
# frame 200, off it again from frame 330) and runs zorvane there on the
# reference backend. The log shows the player's surface marker (et0014)
# starting its ground kind 2, effect 31, at a point of the patch after frame
# 200, and going off after frame 330, when the player has left the patch.
# Usage: run_surface_marker_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
fixture_game "$demodata" --surface-marker
start_zorvane "$exe" "$game" "$game/demo-surface-marker-settings.txt" "$game/stderr"
marker='^\[et0014\] kind 2 effect 31 at \(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\)$'
off='^\[et0014\] kind 2 off at \(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\)$'
play='^\[SceneManager\] frame [0-9]+: state 3 \(play\)'
wait_for_after "$game/stderr" "$seconds" "$marker" "$off"
# A logged present after the last line read below.
wait_for_more_frames "$game/stderr" "$seconds" 10
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(SceneManager|et0014)\]' "$play" "$marker" "$off"
# The pad counts frames of play, the logged presents count from the boot
# (the room's loading presents too, more of them on a loaded machine): the
# marker starts no sooner than 200 presents past the play's start, and goes
# off no sooner than 330 past it. Presents are logged every tenth or
# hundredth, so the play's start is read at the logged present before it
# and the marker's lines at the logged present after them.
line_of() { grep -anm1 -E "$1" "$game/stderr" | cut -d: -f1; }
present_before() { head -n "$1" "$game/stderr" | sed -n 's/^\[ref \([0-9]*\)\] present$/\1/p' | tail -1 | grep . || echo 0; }
present_after() { tail -n +"$1" "$game/stderr" | sed -n 's/^\[ref \([0-9]*\)\] present$/\1/p' | head -1; }
played=$(present_before "$(line_of "$play")")
not_before() {
  local frames=$1 pattern=$2 what=$3 at
  at=$(present_after "$(line_of "$pattern")")
  if [ "$at" -lt $((played + frames)) ]; then
    echo "the surface marker $what by present $at, before frame $frames of the play begun at present $played" >&2
    exit 1
  fi
}
not_before 200 "$marker" started
not_before 330 "$off" "went off"
# The marker stands on the patch: x -4 to 4, z -12 to -2, on the floor.
at=$(grep -aE "$marker" "$game/stderr" | head -1 | sed 's/.* at (//; s/)$//')
if ! awk -F', ' '{ exit !($1 >= -4 && $1 <= 4 && $3 >= -12 && $3 <= -2 && $2 > -0.05 && $2 < 0.05) }' <<<"$at"; then
  echo "the surface marker is not on the patch: ($at)" >&2
  exit 1
fi
if grep -aqE '^\[et0014\] kind [0-9]+ (effect|off)' <(grep -avE "$marker|$off" "$game/stderr"); then
  echo "a surface marker of another kind started" >&2
  exit 1
fi
echo "the pad runs the player onto the patch, its surface marker starts effect 31 there ($at) and goes off when the player leaves it"
