# Sourced by the test scripts (run_support.sh sources it for the runs).
# zv_temp_dir: prints a new folder in the temporary folder ($TMPDIR, else
# /tmp) named for the script's process, "zv-run-PID-XXXXXX". A script that
# ctest's timeout kills (SIGKILL) runs no trap, so first the folders of that
# name whose process has ended go, unless ZV_TEMP_KEEP_ENDED=1 (the test
# command: its own temporary folder is checked empty at its end, and the
# check names them).
# zv_remove_on_exit PATH...: the paths go when the script ends, also when
# it is stopped by INT, TERM or HUP (its program, $pid, stopped first).
# zv_exit_on_signals: INT, TERM and HUP end the script through its EXIT
# trap (for a script with an EXIT trap of its own).

zv_temp_parent()
{
  printf '%s\n' "${TMPDIR:-/tmp}"
}

# zv_sweep_ended_temp: removes this user's "zv-run-PID-*" folders whose
# process has ended.
zv_sweep_ended_temp()
{
  local parent folder maker
  parent=$(zv_temp_parent)
  for folder in "$parent"/zv-run-[0-9]*-??????; do
    [ -d "$folder" ] && [ -O "$folder" ] || continue
    maker=${folder#"$parent"/zv-run-}
    maker=${maker%-*}
    [[ "$maker" =~ ^[0-9]+$ ]] || continue
    [ "$maker" != "$$" ] && [ ! -e "/proc/$maker" ] && rm -rf "$folder"
  done
  return 0
}

zv_temp_dir()
{
  [ "${ZV_TEMP_KEEP_ENDED:-}" = 1 ] || zv_sweep_ended_temp
  mktemp -d "$(zv_temp_parent)/zv-run-$$-XXXXXX"
}

declare -p zv_removals >/dev/null 2>&1 || zv_removals=()

zv_remove_now()
{
  [ "${#zv_removals[@]}" -eq 0 ] || rm -rf "${zv_removals[@]}"
}

# zv_stopped_by SIGNAL STATUS: the program the script started goes first
# (its files are in the folders), then the script ends with the status,
# which runs the EXIT trap.
zv_stopped_by()
{
  trap - "$1"
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  exit "$2"
}

zv_exit_on_signals()
{
  trap 'zv_stopped_by INT 130' INT
  trap 'zv_stopped_by TERM 143' TERM
  trap 'zv_stopped_by HUP 129' HUP
}

zv_remove_on_exit()
{
  zv_removals+=("$@")
  trap zv_remove_now EXIT
  zv_exit_on_signals
}
