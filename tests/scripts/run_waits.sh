#!/usr/bin/env bash
# The run tests' waits (tests/app/run_support.sh, wait_progress.sh) on
# stand-in programs that log presents as the reference backend does: a wait
# answers 0 once the frames are in the log, also when the program ends just
# after them, and fails with a line saying why when the program ends first
# or stalls (its log unchanged for the stall's seconds; the checks a run
# makes after the frames would otherwise pass unchecked on a slow machine).
# A program that makes progress is waited for past the stall's seconds, up
# to the entry's deadline (ZV_RUN_TIMEOUT); a program stopped is waited for
# while it works its way out.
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
case_of hung_before       50   hang wait_for_frames      1       100    1      "frame 100 was not presented (the log shows frame 50)"
case_of more_ended        50   end  wait_for_more_frames 30      60     1      "zorvane ended at frame 50, before frame 110"
case_of more_hung         50   hang wait_for_more_frames 1       60     1      "frame 110 was not presented (the log shows frame 50)"
case_of stalled_line      50   hang wait_for_frames      1       100    1      "zorvane made no progress for 1 s"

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

# slow_stand_in LOG: a program presenting a logged frame every 0.2 s from
# frame 10 on, for as long as it runs. Sets pid.
slow_stand_in() {
  (
    for ((n = 10; ; n += 10)); do echo "[ref $n] present"; command sleep 0.2; done
  ) >"$1" 2>&1 &
  pid=$!
  stand_ins+=("$pid")
}

# A slow program that keeps presenting is waited for past the stall: frame
# 400 comes some 8 s in, well past the stall's 3 s.
log="$work/slow.log"
slow_stand_in "$log"
start=$SECONDS
wait_for_frames "$log" 3 400 2>"$work/slow.err" || fail "a slow program's frames were not waited for: $(cat "$work/slow.err")"
((SECONDS - start >= 4)) || fail "the slow program reached frame 400 too soon to show the wait past its stall"
kill "$pid"

# At the entry's deadline a wait gives up, saying so, even on a program that
# makes progress (a run that never shows its line ends with the line named
# before ctest's timeout kills it): a timeout of 22 s puts the deadline 0 s in.
log="$work/deadline.log"
slow_stand_in "$log"
rc=0
ZV_RUN_TIMEOUT=22 wait_for_frames "$log" 30 100000 2>"$work/deadline.err" || rc=$?
[ "$rc" = 1 ] || fail "a wait past the entry's deadline answered $rc"
grep -qF "the run reached its deadline" "$work/deadline.err" || fail "no word of the deadline: $(cat "$work/deadline.err")"
kill "$pid"

# wait_for_exit waits for a program that works its way out (here busy for
# 5 s, past the 3 s stall) and kills one that stalls (asleep).
zv_exit_stall=3
( end=$((SECONDS + 5)); while ((SECONDS < end)); do :; done ) &
pid=$!
stand_ins+=("$pid")
wait_for_exit "$pid" 2>"$work/exit.err" || fail "a program busy on its way out was killed: $(cat "$work/exit.err")"
command sleep 600 &
pid=$!
stand_ins+=("$pid")
rc=0
wait_for_exit "$pid" 2>"$work/asleep.err" || rc=$?
ended=0
wait "$pid" 2>/dev/null || ended=$?
[ "$rc" = 1 ] && [ "$ended" = 137 ] || fail "a program that stalled on its way out was not killed ($rc, exit $ended)"
grep -qF "zorvane did not exit: killed" "$work/asleep.err" || fail "no word of the kill: $(cat "$work/asleep.err")"
echo "the waits answer 0 on the frames and fail, saying why, when the program ends, stalls or reaches the deadline first;"
echo "a slow program is waited for past the stall, and one on its way out for as long as it works"
