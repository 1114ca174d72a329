#!/usr/bin/env bash
# The run tests' frame waits (tests/app/run_support.sh) on stand-in
# programs that log presents as the reference backend does: a wait answers 0
# once the frames are in the log, also when the program ends just after
# them, and fails with a line saying why when the program ends first or the
# seconds pass (the checks a run makes after the frames would otherwise
# pass unchecked on a slow machine).
# Usage: run_waits.sh RUN_SUPPORT_SH
set -euo pipefail
source "$1"
work=$(zv_temp_dir)
stand_ins=()
cleanup() {
  local p
  for p in "${stand_ins[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
zv_exit_on_signals
fail() { echo "run_waits: $*" >&2; exit 1; }

# stand_in LOG LAST THEN [MORE]: a program logging "[ref N] present" for
# N = 10, 20 ... LAST, then ending ("end") or running on ("hang"); with
# MORE it logs up to MORE once the file LOG.go exists. Sets pid.
stand_in() {
  local log=$1 last=$2 then=$3 more=${4:-0}
  (
    for ((n = 10; n <= last; n += 10)); do echo "[ref $n] present"; done
    if [ "$more" -gt 0 ]; then
      while [ ! -e "$log.go" ]; do sleep 0.05; done
      for ((n = last + 10; n <= more; n += 10)); do echo "[ref $n] present"; done
    fi
    [ "$then" = end ] || exec sleep 600
  ) >"$log" 2>&1 &
  pid=$!
  stand_ins+=("$pid")
}

# Until the stand-in has logged its first frames (or ended).
settle() {
  local log=$1 last=$2 i
  for ((i = 0; i < 1200; ++i)); do
    grep -aqs "^\[ref $last\] present" "$log" && return 0
    sleep 0.05
  done
  fail "the stand-in never logged frame $last"
}

# case_of NAME LAST THEN WAIT SECONDS FRAMES ANSWER MESSAGE: one row of the
# table: the stand-in's frames and end, the wait called on its log, what it
# must answer and the line it must print (none when it answers 0).
case_of() {
  local name=$1 last=$2 then=$3 call=$4 seconds=$5 frames=$6 want=$7 message=$8 log rc=0
  log="$work/$name.log"
  stand_in "$log" "$last" "$then"
  settle "$log" "$last"
  [ "$then" = hang ] || wait "$pid" 2>/dev/null || true
  "$call" "$log" "$seconds" "$frames" 2>"$work/$name.err" || rc=$?
  [ "$rc" = "$want" ] || fail "$name: $call answered $rc, expected $want ($(cat "$work/$name.err"))"
  if [ -n "$message" ]; then
    grep -qF "$message" "$work/$name.err" || fail "$name: no \"$message\" on stderr: $(cat "$work/$name.err")"
  elif [ -s "$work/$name.err" ]; then
    fail "$name: a reached wait said: $(cat "$work/$name.err")"
  fi
}

#       name              last then call               seconds frames answer message
case_of reached           100  hang wait_for_frames      30      50     0      ""
case_of ended_after       100  end  wait_for_frames      30      100    0      ""
case_of ended_before      50   end  wait_for_frames      30      100    1      "zorvane ended at frame 50, before frame 100"
case_of hung_before       50   hang wait_for_frames      1       100    1      "frame 100 was not presented in 1 s (the log shows frame 50)"
case_of more_ended        50   end  wait_for_more_frames 30      60     1      "zorvane ended at frame 50, before frame 110"
case_of more_hung         50   hang wait_for_more_frames 1       60     1      "frame 110 was not presented in 1 s (the log shows frame 50)"

# More frames that come after the call are waited for: the stand-in goes on
# at the wait's first pause, once the wait has counted the frames it starts
# from.
log="$work/more.log"
stand_in "$log" 50 hang 200
settle "$log" 50
sleep() { touch "$log.go"; command sleep "$@"; }
wait_for_more_frames "$log" 30 60 || fail "more frames after the call were not waited for"
unset -f sleep
[ "$(presented_frames "$log")" -ge 110 ] || fail "the wait for 60 more frames ended at frame $(presented_frames "$log")"
echo "the frame waits answer 0 on the frames and fail, saying why, when the program ends or the seconds pass first"
