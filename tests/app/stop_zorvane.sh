# Sourced by the run scripts. stop_zorvane PID: sends SIGTERM (the program
# may have ended already: its exit code tells) and waits for it to exit
# (wait_for_exit); one that stalls on the way is killed and fails the
# script. Sets rc to its exit code.
source "$(dirname "${BASH_SOURCE[0]}")/wait_progress.sh"
stop_zorvane()
{
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || true
  rc=0
  if ! zv_no_deadline=1 wait_for_exit "$pid"; then
    echo "zorvane did not exit after SIGTERM" >&2
    exit 1
  fi
  wait "$pid" || rc=$?
}
