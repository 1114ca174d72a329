# Sourced by the runs that open the program's window on an Xvfb display of
# their own. start_xvfb_game DEMODATA [WIDTHxHEIGHT] (the screen, 1280x720
# unless given) writes the demo game folder $game
# (removed at exit, with the display $xvfb and the program $pid, when set),
# starts Xvfb, exports DISPLAY and enters the folder; it exits 77 (skipped)
# when Xvfb does not start.
# Mesa's software driver destroys a mutex it holds at a buffer swap; the
# race detector's deadlock bookkeeping then fails its own check (a crash of
# the detector, not a report the suppressions can excuse), so these runs
# leave the deadlock detector off. Races are still detected.
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wait_progress.sh"
if [ -n "${TSAN_OPTIONS:-}" ]; then
  export TSAN_OPTIONS="$TSAN_OPTIONS detect_deadlocks=0"
fi
game=
xvfb=
pid=
xvfb_cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  [ -z "$game" ] || rm -rf "$game"
}
start_xvfb_game() {
  local demodata=$1 screen=${2:-1280x720}
  game=$(zv_temp_dir)
  trap xvfb_cleanup EXIT
  zv_exit_on_signals
  ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$game/display" 2>"$game/xvfb.log" &
  xvfb=$!
  # Until Xvfb writes its display number, ends or stalls on its way (a loaded
  # machine may take long to start it).
  pid=$xvfb wait_progress 30 - test -s "$game/display" || true
  [ -s "$game/display" ] || { echo "Xvfb did not start" >&2; cat "$game/xvfb.log" >&2; exit 77; }
  export DISPLAY=":$(head -1 "$game/display")"
  cd "$game"
}

# Taps KEY (demokeys, $demokeys) until the log holds the line, while the run
# goes on (still_going): after each tap the log is read four times a second,
# and the key is tapped again only when 1.5 s pass without the line (a tap
# the window missed); waits for a line. Both use the caller's has (does the
# log hold a line), fail (report and exit) and $pid. A line found moves
# $deadline to the caller's $seconds from then, and so does the log growing
# (still_going): a run fails when it makes no progress for that long (a
# hung run), not when a loaded machine takes long.
# Each stage reached is noted on the standard output with the run's
# seconds so far and the CPU seconds (user and system) the program and Xvfb
# took so far (where a slow run's minutes went).
# still_going: the run goes on: the log ($log, else $game/stderr) grew since
# the last look (then $deadline moves to $seconds from now) or $deadline is
# still ahead, and the entry's own deadline (zv_run_deadline) too.
still_going() {
  local size end
  size=$(zv_progress_of "${log:-$game/stderr}")
  if [ "$size" != "${xvfb_log_seen:-}" ]; then
    xvfb_log_seen=$size
    deadline=$((SECONDS + seconds))
  fi
  end=$(zv_run_deadline)
  [ "$SECONDS" -lt "$deadline" ] && { [ -z "$end" ] || [ "$SECONDS" -lt "$end" ]; }
}
stage_reached() {
  deadline=$((SECONDS + seconds))
  noted "${1:-}"
}
# cpu_of PID: the process's CPU seconds so far (nothing once it ended).
cpu_of() {
  [ -n "${1:-}" ] && [ -r "/proc/$1/stat" ] || return 0
  sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null |
    awk -v hz="$(getconf CLK_TCK)" 'NF >= 13 { printf "%.1f", ($12 + $13) / hz }'
}
noted() { echo "stage at ${SECONDS} s (CPU s: zorvane $(cpu_of "$pid"), Xvfb $(cpu_of "$xvfb")): $1"; }
# hold KEY presses it for 400 ms (a tap's 100 ms can fall between two
# frames of a room the software renderer draws slowly); hold_until is
# tap_until with held presses.
hold() {
  "$demokeys" "$1" press || true
  sleep 0.4
  "$demokeys" "$1" release || true
}
# briefly CMD...: true as soon as CMD is, read four times a second for
# 1.5 s (a key's answer lands within that on a loaded machine; a caller
# that gets false presses again).
briefly() {
  local i
  for ((i = 0; i < 6; ++i)); do
    sleep 0.25
    "$@" && return 0
  done
  return 1
}
press_until() {
  local how=$1 key=$2 what=$3 i
  until has "$what"; do
    kill -0 "$pid" 2>/dev/null || fail "zorvane ended before '$what'"
    still_going || fail "no '$what' in the log"
    if [ "$how" = hold ]; then hold "$key"; else "$demokeys" "$key" tap || true; fi
    for ((i = 0; i < 6; ++i)); do
      sleep 0.25
      has "$what" && break
    done
  done
  stage_reached "$what"
}
tap_until() { press_until tap "$@"; }
hold_until() { press_until hold "$@"; }
wait_for() {
  local what=$1
  until has "$what"; do
    kill -0 "$pid" 2>/dev/null || fail "zorvane ended before '$what'"
    still_going || fail "no '$what' in the log"
    sleep 0.25
  done
  stage_reached "$what"
}
