#!/usr/bin/env bash
# Runs zorvane twice at once, each in a demo game folder of its own written
# by demodata --game, with the named settings file and "[DEV_TRACE] FRAMES"
# added: each run folds its frames of play and ends by itself. Both must
# print "[DevTrace] FRAMES frames: hash H" with the same H, after the log
# line PATTERN (what the frames must have reached). EXTRA, when given, is
# added to the settings too (printf's %b: "\n" between lines), and SECOND to
# the second run's alone (such as another worker count), which must then log
# SECOND_TAKEN. The first run does the reference backend's pixel work, the
# second copies no pixels (as the other runs of the program): the same hash
# shows that the mode changes nothing the game does. With COMPARE "draws",
# the reference backend's command logs of both runs (the "[ref N]" lines of
# the frames it shows, up to the last one) must be the same too, line for
# line. With FIXTURE set (a demodata option such as --colosseum) its
# fixture is written over each folder and SETTINGS may be one of its files.
# Usage: run_trace_twice.sh ZORVANE DEMODATA STALL SETTINGS FRAMES PATTERN [EXTRA [SECOND SECOND_TAKEN [COMPARE]]]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
exe=$1 demodata=$2 seconds=$3 name=$4 frames=$5 reached=$6 extra=${7:-} second=${8:-} taken=${9:-} compare=${10:-}
# The last frame the command log shows whole (kDeviceLogShownPresents).
last_shown=600
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
top=$(zv_temp_dir)
zv_remove_on_exit "$top"
pids=()
for run in 1 2; do
  game="$top/$run"
  mkdir -p "$game"
  ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
  [ -z "${FIXTURE:-}" ] || ASAN_OPTIONS=detect_leaks=0 "$demodata" "$FIXTURE" "$game" >/dev/null 2>&1
  [ -f "$game/$name" ] || { echo "no $name in the demo folder" >&2; exit 1; }
  cp "$game/$name" "$game/run-settings.txt"
  [ -z "$extra" ] || printf '%b\n' "$extra" >>"$game/run-settings.txt"
  [ "$run" = 1 ] || [ -z "$second" ] || printf '%b\n' "$second" >>"$game/run-settings.txt"
  printf '[DEV_TRACE] %s\n' "$frames" >>"$game/run-settings.txt"
  no_pixels=$([ "$run" = 1 ] && echo 0 || echo 1)
  start_zorvane "$exe" "$game" "$game/run-settings.txt" "$game/stderr"
  pids+=("$pid")
done
traced="^\[DevTrace\] $frames frames: hash [0-9a-f]{16}$"
for run in 1 2; do
  pid=${pids[$((run - 1))]}
  wait_for_line "$top/$run/stderr" "$seconds" "$traced"
done
hashes=()
for run in 1 2; do
  pid=${pids[$((run - 1))]}
  # The run ends by itself after the trace; one that stalls is stopped.
  wait_for_end "$top/$run/stderr" "$seconds"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  log="$top/$run/stderr"
  if ! grep -aqE "$traced" "$log"; then
    print_sanitizer_report "$log"
    echo "run $run printed no trace of $frames frames" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  grep -aqE "$reached" "$log" || { echo "run $run never reached: $reached" >&2; exit 1; }
  copied_none='^\[gpu\] the reference backend copies no pixels'
  if [ "$run" = 1 ] && grep -aqE "$copied_none" "$log"; then
    echo "run 1 copied no pixels: it should do the pixel work" >&2
    exit 1
  fi
  if [ "$run" = 2 ] && ! grep -aqE "$copied_none" "$log"; then
    echo "run 2 did the pixel work: it should copy none (ZORVANE_NO_PIXELS=1)" >&2
    exit 1
  fi
  if [ "$run" = 2 ] && [ -n "$taken" ]; then
    grep -aqE "$taken" "$log" || { echo "run 2 did not take $second (no \"$taken\")" >&2; exit 1; }
  fi
  hashes+=("$(grep -aE "$traced" "$log" | sed -E 's/.*hash //')")
done
if [ "${hashes[0]}" != "${hashes[1]}" ]; then
  echo "two runs of $name traced ${hashes[0]} and ${hashes[1]} (the second without pixel work${second:+ and with $second})" >&2
  exit 1
fi
if [ "$compare" = draws ]; then
  for run in 1 2; do
    grep -aE '^\[ref [0-9]+\] ' "$top/$run/stderr" >"$top/$run/commands" || true
    grep -aqE "^\[ref $last_shown\] draw" "$top/$run/commands" || {
      echo "run $run's command log shows no draw of frame $last_shown" >&2
      exit 1
    }
  done
  if ! cmp -s "$top/1/commands" "$top/2/commands"; then
    echo "the two runs' command logs differ:" >&2
    diff "$top/1/commands" "$top/2/commands" | head -n 12 >&2
    exit 1
  fi
  echo "both runs sent the same $(wc -l <"$top/1/commands") logged device commands"
fi
echo "two runs of $name played the same $frames frames (hash ${hashes[0]}), the second without pixel work${second:+ and with $second}"
