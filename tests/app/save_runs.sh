# Sourced by the save runs, in the game folder, after stop_zorvane.sh and
# with exe, seconds, work and home set.
# run N EXTRA_SETTINGS LINE: one run with the demo settings and the extra
# items, until LINE (an extended pattern) is logged, the program ends or it
# stalls for $seconds (wait_progress); without the line it prints the log (only the lines matching $run_shown
# when that is set, if any) and exits 1.
run()
{
  local n=$1 extra=$2 until=$3
  cp demo-settings.txt "$work/settings$n.txt"
  printf '%b' "$extra" >>"$work/settings$n.txt"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$home" ZORVANE_LOG=1 \
    ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_SETTINGS="$work/settings$n.txt" "$exe" 2>"$work/log$n" &
  local pid=$!
  wait_progress "$seconds" "$work/log$n" grep -aqE "$until" "$work/log$n" || true
  stop_zorvane "$pid"
  if ! grep -aqE "$until" "$work/log$n"; then
    echo "run $n: no line matches: $until" >&2
    if [ -n "${run_shown:-}" ]; then
      grep -a -E "$run_shown" "$work/log$n" >&2 || tail -n 40 "$work/log$n" >&2
    else
      cat "$work/log$n" >&2
    fi
    exit 1
  fi
}
