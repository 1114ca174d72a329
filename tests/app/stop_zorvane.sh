# Sourced by the run scripts. stop_zorvane PID: sends SIGTERM (the program
# may have ended already: its exit code tells), gives it 20 s to exit, else
# kills it and fails the script; sets rc to its exit code.
stop_zorvane()
{
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || true
  rc=0
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "zorvane did not exit after SIGTERM" >&2
    exit 1
  fi
  wait "$pid" || rc=$?
}
