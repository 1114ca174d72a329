#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its battle settings, whose scripted finisher
# key starts the player's slam finisher (295) on the nearest soldier. The
# log shows, in order, the finisher started on a soldier, the player's
# action 295 with the soldier in its paired disarm (80), and that soldier's
# death (99) at the end of its paired motion; no linked motion is missing
# from the family pack. The soldiers bring the finishers' prop packs as
# optional packs: the finisher's prop (et0024) is made with its model. With
# "no-props" the folder lacks those packs: the soldiers still come, each
# absent pack is noted once, and the finisher runs to the soldier's death
# with no prop made.
# Usage: run_haul_demo.sh ZORVANE DEMODATA STALL [no-props]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3 props=${4:-props}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
if [ "$props" = no-props ]; then
  rm -f "$game"/data/et/et002[4578].dat
fi
start_zorvane "$exe" "$game" "$game/demo-battle-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevPaired\] (#[0-9]+ finished|stopped)'
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
finished=$(grep -aoE -m1 '^\[DevPaired\] finisher on #[0-9]+: action 80$' "$game/stderr" |
  sed -E 's/.*#([0-9]+):.*/\1/' || true)
if [ -z "$finished" ]; then
  echo "the scripted finisher started on no soldier" >&2
  grep -aE '^\[(DevPaired|Player)\]' "$game/stderr" | tail -40 >&2 || true
  exit 1
fi
if grep -aqE '^\[Player\] action [0-9]+: em000e\.dat.pl0010_[0-9a-f]{3}\.mot is missing$' "$game/stderr"; then
  echo "a linked motion is missing from the family pack" >&2
  grep -aE 'pl0010_.*missing' "$game/stderr" >&2 || true
  exit 1
fi
expect_in_order "$game/stderr" '^\[(DevPaired|Player|em0000)\]' \
  "^\[DevPaired\] finisher on #$finished: action 80$" \
  '^\[Player\] action 295 p0$' \
  "^\[DevPaired\] #$finished finished: action 99$"
expect_in_order "$game/stderr" '^\[(DevPaired|Player|em0000)\]' \
  "^\[em0000\] #$finished action 80$" \
  "^\[em0000\] #$finished action 99$"
if [ "$props" = no-props ]; then
  if grep -aqE '^\[et00[0-9a-f]{2}\] made' "$game/stderr"; then
    echo "a finisher's prop was made without its pack" >&2
    exit 1
  fi
  for prop in et0024 et0025 et0027 et0028; do
    notes=$(grep -acE "^\[ObjFileManager\] $prop: optional pack absent, left out \(0x[0-9a-f]+\)$" "$game/stderr" || true)
    if [ "$notes" != 1 ]; then
      echo "the absent $prop.dat was noted $notes times (once wanted)" >&2
      exit 1
    fi
  done
  echo "without the props' packs the soldiers come and the slam finisher (295) kills one, with no prop"
  exit 0
fi
if grep -aqE '^\[ObjFileManager\] et00[0-9a-f]{2}: optional pack absent' "$game/stderr"; then
  echo "a prop pack of the demo folder was taken for absent" >&2
  exit 1
fi
expect_in_order "$game/stderr" '^\[(DevPaired|Player|et0024)\]' \
  '^\[Player\] action 295 p0$' \
  '^\[et0024\] made with its model$' \
  "^\[DevPaired\] #$finished finished: action 99$"
echo "the slam finisher (295) runs on a soldier in its paired disarm, which dies at the motion's end, with its prop's model"
