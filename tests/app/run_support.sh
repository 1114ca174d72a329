# Sourced by the run scripts (with stop_zorvane.sh).
# The temporary folders: zv_temp_dir and zv_remove_on_exit.
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
# start_zorvane EXE GAME SETTINGS LOG: runs the program in the game folder,
# headless on the reference backend with ZORVANE_LOG=1 and the settings
# file, its stderr to LOG; sets pid. The runs read the log, no picture: the
# backend copies no pixels (ZORVANE_NO_PIXELS=1), unless the caller set
# no_pixels=0.
start_zorvane()
{
  local exe=$1 game=$2 settings=$3 log=$4
  (cd "$game" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game" \
    ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS="${no_pixels-1}" ZORVANE_SETTINGS="$settings" \
    exec "$exe" 2>"$log") &
  pid=$!
}

# The waits below take STALL, the seconds the program may go without
# progress (its log growing, or the sound it records) before the wait gives
# up (wait_progress): a loaded machine only makes a run longer.
source "$(dirname "${BASH_SOURCE[0]}")/wait_progress.sh"

# log_has LOG PATTERN: a line of the log matches the extended pattern.
log_has()
{
  grep -aqE "$2" "$1"
}

# wait_for_line LOG STALL PATTERN: waits until a line of the log matches the
# extended pattern, the program ($pid) ends or it stalls; the caller's
# checks say what is missing.
wait_for_line()
{
  wait_progress "$2" "$1" log_has "$1" "$3" || true
}

# log_counts LOG PATTERN COUNT: COUNT lines of the log match the pattern.
log_counts()
{
  [ "$(grep -acE "$2" "$1")" -ge "$3" ]
}

# wait_for_count LOG STALL PATTERN COUNT: as wait_for_line, until COUNT
# lines match the extended PATTERN.
wait_for_count()
{
  wait_progress "$2" "$1" log_counts "$1" "$3" "$4" || true
}

# log_has_after LOG FIRST THEN: a line matching the extended pattern THEN
# follows one matching FIRST.
log_has_after()
{
  # Through the environment: awk's -v would take the patterns' backslashes.
  FIRST="$2" THEN="$3" awk '$0 ~ ENVIRON["FIRST"] { f = 1 } f && $0 ~ ENVIRON["THEN"] { m = 1; exit }
    END { exit !m }' "$1"
}

# wait_for_after LOG STALL FIRST THEN: as wait_for_line, until a line
# matching the extended pattern THEN follows one matching FIRST.
wait_for_after()
{
  wait_progress "$2" "$1" log_has_after "$1" "$3" "$4" || true
}

# frames_not_reached LOG FRAMES: says on stderr why the program ($pid) has
# not presented FRAMES frames (it ended, or it stalled) and what the log
# shows; returns 1.
frames_not_reached()
{
  local log=$1 frames=$2
  if kill -0 "$pid" 2>/dev/null; then
    echo "frame $frames was not presented (the log shows frame $(presented_frames "$log"))" >&2
  else
    echo "zorvane ended at frame $(presented_frames "$log"), before frame $frames" >&2
  fi
  return 1
}

# presented_frames LOG: the last frame count the log shows (0 before the
# first): every tenth present up to 600, every hundredth after (with the
# debug log on, the reference backend logs them as "[ref N] present").
presented_frames()
{
  sed -n 's/^\[ref \([0-9]*\)\] present.*/\1/p' "$1" | tail -1 | grep . || echo 0
}

# log_frames LOG FRAMES: the log shows FRAMES frames presented.
log_frames()
{
  [ "$(presented_frames "$1")" -ge "$2" ]
}

# wait_for_frames LOG STALL FRAMES: as wait_for_line, until the program has
# presented FRAMES frames (a multiple of 10 up to 600, of 100 past it).
# Fails (1, with a line on stderr) when the program ends or stalls first:
# what a caller checks after the frames would be unchecked.
wait_for_frames()
{
  wait_progress "$2" "$1" log_frames "$1" "$3" || frames_not_reached "$1" "$3"
}

# wait_for_more_frames LOG STALL MORE: as wait_for_frames, until the program
# has presented at least MORE frames past those the log shows at the call
# (counted to the next logged present).
wait_for_more_frames()
{
  wait_for_frames "$1" "$2" $(($(presented_frames "$1") + $3))
}

# recorded_samples OUTPUT WANT: the recorded file holds WANT bytes.
recorded_samples()
{
  [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]
}

# wait_for_samples LOG OUTPUT STALL MORE: once the disk audio driver's
# format is in the log, waits until the recorded OUTPUT holds MORE seconds
# of samples past what it held at the call (32-bit samples), the program
# ($pid) ends or neither the log nor the recording grows for STALL seconds.
wait_for_samples()
{
  local log=$1 output=$2 stall=$3 more=$4 format hz channels want
  format=$(sed -n 's/.*audio: driver disk, \([0-9]*\) Hz, \([0-9]*\) channels.*/\1 \2/p' "$log" | head -1)
  [ -n "$format" ] || return 0
  read -r hz channels <<<"$format"
  want=$(($(stat -c %s "$output" 2>/dev/null || echo 0) + more * hz * channels * 4))
  wait_progress "$stall" "$log $output" recorded_samples "$output" "$want" || true
}

# wait_for_end LOG STALL: waits until the program ($pid) ends by itself, or
# stalls (its exit logs nothing: its CPU time counts as progress too).
wait_for_end()
{
  wait_progress "$2" "$1 -" false || true
}

# print_sanitizer_report LOG: the first sanitizer report of the log (its
# first 60 lines), which ends the program before the awaited lines.
print_sanitizer_report()
{
  local at
  at=$(grep -anm1 -E '^(WARNING: ThreadSanitizer|==[0-9]+==ERROR: |.*: runtime error: )' "$1" | cut -d: -f1 || true)
  [ -n "$at" ] && tail -n +"$at" "$1" | head -n 60 >&2
  return 0
}

# fail_on_sanitizer_report LOG: exits 1, the report printed, when the log
# holds a sanitizer's report.
fail_on_sanitizer_report()
{
  print_sanitizer_report "$1"
  if grep -aq 'runtime error\|AddressSanitizer\|ThreadSanitizer' "$1"; then
    exit 1
  fi
}

# expect_in_order LOG SHOWN PATTERN...: each extended pattern matches a line
# after the line the one before matched; else names the first that does
# not, prints the log's last 40 lines matching SHOWN and exits 1.
expect_in_order()
{
  local log=$1 shown=$2 line=0 want found
  shift 2
  for want in "$@"; do
    found=$(tail -n +"$((line + 1))" "$log" | grep -an -E -m1 "$want" | cut -d: -f1 || true)
    if [ -z "$found" ]; then
      echo "after line $line of $(basename "$log"), no line matches: $want" >&2
      grep -aE "$shown" "$log" | tail -40 >&2 || true
      print_sanitizer_report "$log"
      exit 1
    fi
    line=$((line + found))
  done
}

# start_hand_set EXE DEMODATA BASE OUT WEAPON PAD: writes the demo game
# folder with demodata --game into game (a new temporary folder, removed on
# exit), there the settings file OUT from the demo settings file BASE
# without its [DEV_PAD] lines, with the hand weapon named WEAPON and the
# scripted pad PAD (and the settings line EXTRA when given), and starts the
# program with it (start_zorvane, its log $game/stderr).
start_hand_set()
{
  local exe=$1 demodata=$2 base=$3 out=$4 weapon=$5 pad=$6 extra=${7:-}
  game=$(zv_temp_dir)
  zv_remove_on_exit "$game"
  ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
  grep -v '^\[DEV_PAD\]' "$game/$base" >"$game/$out"
  printf '[WEP_A_HAND] %s\n[DEV_PAD] %s\n' "$weapon" "$pad" >>"$game/$out"
  [ -z "$extra" ] || printf '%s\n' "$extra" >>"$game/$out"
  start_zorvane "$exe" "$game" "$game/$out" "$game/stderr"
}

# expect_nothing_on_empty EXE FOLDER SETTINGS LOG STALL PATTERN WHAT: runs
# the program for 600 frames (10 s at the game's rate) in a folder without
# game data; fails if it ended or stalled (STALL seconds without progress)
# by then or if a line matches the extended PATTERN ("WHAT on the empty
# folder").
expect_nothing_on_empty()
{
  local exe=$1 folder=$2 settings=$3 log=$4 stall=$5 pattern=$6 what=$7
  start_zorvane "$exe" "$folder" "$settings" "$log"
  # The checks below say which way the frames were not reached.
  wait_for_frames "$log" "$stall" 600 2>/dev/null || true
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "zorvane ended on the empty folder" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  if ! grep -aq '^\[ref 600\] present' "$log"; then
    echo "zorvane did not reach frame 600 on the empty folder (it stalled for $stall s)" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  if declare -F stop_zorvane >/dev/null; then
    stop_zorvane "$pid"
  else
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
  fi
  if grep -aqE "$pattern" "$log"; then
    echo "$what on the empty folder" >&2
    grep -aE "$pattern" "$log" >&2
    exit 1
  fi
}

# demo_game DEMODATA: writes the demo game folder with demodata --game into
# game (a new temporary folder, removed on exit).
demo_game()
{
  local demodata=$1
  game=$(zv_temp_dir)
  zv_remove_on_exit "$game"
  ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null 2>&1
}

# fixture_game DEMODATA OPTION: the demo game folder (demo_game) and the
# fixture of the option (demodata OPTION) over it.
fixture_game()
{
  local demodata=$1 option=$2
  demo_game "$demodata"
  ASAN_OPTIONS=detect_leaks=0 "$demodata" "$option" "$game"
}

# run_expecting EXE SETTINGS LOG STALL SHOWN PATTERN...: one run in $game
# with the settings file until a line matches the last pattern (or the
# program ends or stalls), then the patterns in order (expect_in_order, SHOWN on a
# failure) and no sanitizer report in the log.
run_expecting()
{
  local exe=$1 settings=$2 log=$3 stall=$4 shown=$5
  shift 5
  start_zorvane "$exe" "$game" "$settings" "$log"
  wait_for_line "$log" "$stall" "${!#}"
  stop_zorvane "$pid"
  expect_in_order "$log" "$shown" "$@"
  if grep -aq 'runtime error\|AddressSanitizer' "$log"; then
    grep -a 'runtime error\|AddressSanitizer' "$log" | head -5 >&2
    exit 1
  fi
}

# title_game GAME DEMODATA: the demo game folder written into GAME with its
# title settings ("demo-title-settings.txt"), or the run fails.
title_game()
{
  ASAN_OPTIONS=detect_leaks=0 "$2" --game "$1" >/dev/null 2>&1
  [ -f "$1/demo-title-settings.txt" ] || { echo "no title settings in the demo folder" >&2; exit 1; }
}

# pad_presses FIRST LAST BUTTONS FRAMES: a [DEV_PAD] list pressing pad 0's
# BUTTONS for FRAMES frames every 100 frames from frame FIRST to LAST.
pad_presses()
{
  local f list=""
  for ((f = $1; f <= $2; f += 100)); do
    list+="${list:+, }$f $3 $4 0 0"
  done
  printf '%s' "$list"
}
