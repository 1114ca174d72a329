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

# wait_for_line LOG SECONDS PATTERN: polls the log four times a second until
# a line matches the extended pattern, the program ($pid) ends or the
# seconds pass.
wait_for_line()
{
  local log=$1 seconds=$2 pattern=$3 i
  for ((i = 0; i < seconds * 4; ++i)); do
    sleep 0.25
    grep -aqE "$pattern" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || return 0
  done
}

# wait_for_count LOG SECONDS PATTERN COUNT: as wait_for_line, until COUNT
# lines match the extended PATTERN.
wait_for_count()
{
  local log=$1 seconds=$2 pattern=$3 count=$4 i
  for ((i = 0; i < seconds * 4; ++i)); do
    sleep 0.25
    [ "$(grep -acE "$pattern" "$log")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 0
  done
}

# wait_for_after LOG SECONDS FIRST THEN: as wait_for_line, until a line
# matching the extended pattern THEN follows one matching FIRST.
wait_for_after()
{
  local log=$1 seconds=$2 first=$3 then=$4 i
  for ((i = 0; i < seconds * 4; ++i)); do
    sleep 0.25
    # Through the environment: awk's -v would take the patterns' backslashes.
    FIRST="$first" THEN="$then" awk '$0 ~ ENVIRON["FIRST"] { f = 1 } f && $0 ~ ENVIRON["THEN"] { m = 1; exit }
      END { exit !m }' "$log" && return 0
    kill -0 "$pid" 2>/dev/null || return 0
  done
}

# frames_not_reached LOG SECONDS FRAMES: says on stderr why the program
# ($pid) has not presented FRAMES frames (it ended, or SECONDS passed) and
# what the log shows; returns 1.
frames_not_reached()
{
  local log=$1 seconds=$2 frames=$3
  if kill -0 "$pid" 2>/dev/null; then
    echo "frame $frames was not presented in $seconds s (the log shows frame $(presented_frames "$log"))" >&2
  else
    echo "zorvane ended at frame $(presented_frames "$log"), before frame $frames" >&2
  fi
  return 1
}

# wait_for_frames LOG SECONDS FRAMES: as wait_for_line, until the program
# has presented FRAMES frames (a multiple of 10 up to 600, of 100 past it:
# with the debug log on, the reference backend logs every tenth of its first
# 600 presents and every hundredth after as "[ref N] present"). Fails (1,
# with a line on stderr) when the program ends or the seconds pass first:
# what a caller checks after the frames would be unchecked.
wait_for_frames()
{
  wait_for_line "$1" "$2" "^\[ref $3\] present"
  grep -aqE "^\[ref $3\] present" "$1" || frames_not_reached "$1" "$2" "$3"
}

# presented_frames LOG: the last frame count the log shows (0 before the
# first): every tenth present up to 600, every hundredth after.
presented_frames()
{
  sed -n 's/^\[ref \([0-9]*\)\] present.*/\1/p' "$1" | tail -1 | grep . || echo 0
}

# wait_for_more_frames LOG SECONDS MORE: as wait_for_line, until the program
# has presented at least MORE frames past those the log shows at the call
# (counted to the next logged present). Fails as wait_for_frames does.
wait_for_more_frames()
{
  local log=$1 seconds=$2 want i
  want=$(($(presented_frames "$log") + $3))
  for ((i = 0; i < seconds * 4; ++i)); do
    sleep 0.25
    [ "$(presented_frames "$log")" -ge "$want" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
  done
  [ "$(presented_frames "$log")" -ge "$want" ] || frames_not_reached "$log" "$seconds" "$want"
}

# wait_for_samples LOG OUTPUT SECONDS MORE: once the disk audio driver's
# format is in the log, polls until the recorded OUTPUT holds MORE seconds of
# samples past what it held at the call (32-bit samples), the program ($pid)
# ends or SECONDS pass.
wait_for_samples()
{
  local log=$1 output=$2 seconds=$3 more=$4 format hz channels want i
  format=$(sed -n 's/.*audio: driver disk, \([0-9]*\) Hz, \([0-9]*\) channels.*/\1 \2/p' "$log" | head -1)
  [ -n "$format" ] || return 0
  read -r hz channels <<<"$format"
  want=$(($(stat -c %s "$output" 2>/dev/null || echo 0) + more * hz * channels * 4))
  for ((i = 0; i < seconds * 4; ++i)); do
    [ "$(stat -c %s "$output" 2>/dev/null || echo 0)" -ge "$want" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.25
  done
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

# expect_nothing_on_empty EXE FOLDER SETTINGS LOG PATTERN WHAT: runs the
# program for 600 frames (10 s at the game's rate; at most 120 s)
# in a folder without game data; fails if it ended by then or if a line
# matches the extended PATTERN ("WHAT on the empty folder").
expect_nothing_on_empty()
{
  local exe=$1 folder=$2 settings=$3 log=$4 pattern=$5 what=$6
  start_zorvane "$exe" "$folder" "$settings" "$log"
  # The checks below say which way the frames were not reached.
  wait_for_frames "$log" 120 600 2>/dev/null || true
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "zorvane ended on the empty folder" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  if ! grep -aq '^\[ref 600\] present' "$log"; then
    echo "zorvane did not reach frame 600 on the empty folder in 120 s" >&2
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

# run_expecting EXE SETTINGS LOG SECONDS SHOWN PATTERN...: one run in $game
# with the settings file until a line matches the last pattern (or the
# seconds pass), then the patterns in order (expect_in_order, SHOWN on a
# failure) and no sanitizer report in the log.
run_expecting()
{
  local exe=$1 settings=$2 log=$3 seconds=$4 shown=$5
  shift 5
  start_zorvane "$exe" "$game" "$settings" "$log"
  wait_for_line "$log" "$seconds" "${!#}"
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
