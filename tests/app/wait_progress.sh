# Sourced by the run scripts (through run_support.sh, xvfb_game.sh and
# stop_zorvane.sh). A wait goes on for as long as the program makes
# progress and ends on a stall, not after a set time: the entry's ctest
# timeout is the only clock. Its CMakeLists passes that timeout as
# ZV_RUN_TIMEOUT, and the waits give up a margin ahead of it, so that the
# caller's checks still say what the run did not show before ctest kills
# the script.
[ -n "${zv_wait_progress_sourced:-}" ] && return 0
zv_wait_progress_sourced=1

# zv_run_deadline: the script's second ($SECONDS) at which the waits give up
# (empty without ZV_RUN_TIMEOUT: a run by hand waits for as long as the
# program makes progress; and with zv_no_deadline set, for a wait that
# takes the margin).
zv_run_deadline()
{
  local timeout=${ZV_RUN_TIMEOUT:-}
  [[ "$timeout" =~ ^[0-9]+$ ]] && [ -z "${zv_no_deadline:-}" ] || return 0
  echo $((timeout - 20 - timeout / 10))
}

# zv_progress_of FILE...: the files' sizes summed (a file not there yet
# counts 0).
zv_progress_of()
{
  local size total=0
  for size in $(stat -c %s -- "$@" 2>/dev/null); do
    total=$((total + size))
  done
  echo "$total"
}

# zv_cpu_ticks PID: the process's CPU time so far in clock ticks (user and
# system), nothing once it ended.
zv_cpu_ticks()
{
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  read -r -a stat <<<"$stat"
  echo $((stat[11] + stat[12]))
}

# zv_progress_mark WATCH...: what a wait compares to see progress: the
# files' sizes, and for a "-" the program's ($pid) CPU time.
zv_progress_mark()
{
  local item files=()
  for item in "$@"; do
    if [ "$item" = - ]; then zv_cpu_ticks "$pid"; else files+=("$item"); fi
  done
  [ ${#files[@]} = 0 ] || zv_progress_of "${files[@]}"
}

# wait_progress STALL WATCH CHECK...: runs the command CHECK... four times
# a second until it succeeds (returns 0). Returns 1 when the program ($pid)
# ends first; 2 when it stalls: what WATCH names (a space-separated list:
# the program's log, the sound it records; "-" the program's CPU time) has
# not grown for STALL seconds (said on stderr); 3 at the run's deadline
# (said on stderr). With ZV_WAIT_QUIET_LOG set, each wait
# appends to that file the longest it saw the program go without progress
# (what the stall limit must exceed on a loaded machine).
wait_progress()
{
  local zv_stall=$1 zv_deadline zv_last zv_now zv_quiet_since=$SECONDS zv_quiet=0 zv_rc
  local -a zv_watch
  read -r -a zv_watch <<<"$2"
  shift 2
  zv_deadline=$(zv_run_deadline)
  zv_last=$(zv_progress_mark "${zv_watch[@]}")
  while true; do
    "$@" && { zv_rc=0; break; }
    if ! kill -0 "$pid" 2>/dev/null; then
      # The program may have written the awaited line as it ended.
      "$@" && zv_rc=0 || zv_rc=1
      break
    fi
    zv_now=$(zv_progress_mark "${zv_watch[@]}")
    if [ "$zv_now" != "$zv_last" ]; then
      ((SECONDS - zv_quiet_since <= zv_quiet)) || zv_quiet=$((SECONDS - zv_quiet_since))
      zv_last=$zv_now zv_quiet_since=$SECONDS
    elif ((SECONDS - zv_quiet_since >= zv_stall)); then
      echo "zorvane made no progress for $zv_stall s (${zv_watch[*]} unchanged)" >&2
      zv_rc=2
      break
    fi
    if [ -n "$zv_deadline" ] && ((SECONDS >= zv_deadline)); then
      echo "the run reached its deadline ($zv_deadline s of the entry's ${ZV_RUN_TIMEOUT} s) while waiting" >&2
      zv_rc=3
      break
    fi
    sleep 0.25
  done
  ((SECONDS - zv_quiet_since <= zv_quiet)) || zv_quiet=$((SECONDS - zv_quiet_since))
  if [ -n "${ZV_WAIT_QUIET_LOG:-}" ]; then
    echo "$zv_quiet ${zv_watch[0]} $(basename "$0")" >>"$ZV_WAIT_QUIET_LOG"
  fi
  return "$zv_rc"
}

# wait_for_exit PID: waits for the program to end for as long as it works
# its way there (its CPU time grows: a sanitised program's start-up or exit
# checks take long on a loaded machine). One that stalls for $zv_exit_stall
# seconds, or is still running at the run's deadline, is killed and 1
# returned, with a line on stderr.
zv_exit_stall=30
wait_for_exit()
{
  local pid=$1 ended=0
  wait_progress "$zv_exit_stall" - false || ended=$?
  [ "$ended" = 1 ] && return 0
  kill -KILL "$pid" 2>/dev/null || true
  echo "zorvane did not exit: killed" >&2
  return 1
}
