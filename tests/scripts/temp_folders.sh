#!/usr/bin/env bash
# tests/temp_folder.sh on stand-in scripts: a script's folder goes when it
# ends, fails or is stopped by TERM or HUP (its program stopped first); one
# killed outright (a ctest timeout) leaves it, and the next script's
# zv_temp_dir sweeps it, unless ZV_TEMP_KEEP_ENDED=1; folders of running
# processes and other names are never touched.
# Usage: temp_folders.sh TEMP_FOLDER_SH
set -euo pipefail
helper=$1
# The test command keeps what ended makers left for its end check
# (ZV_TEMP_KEEP_ENDED=1); the stand-ins run as a plain run does unless told.
unset ZV_TEMP_KEEP_ENDED
source "$helper"
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
fail() { echo "temp_folders: $*" >&2; exit 1; }

# The stand-in: makes its folder (printed to $work/made), starts a program
# that writes into it, then ends as $1 says.
cat >"$work/stand-in" <<'SCRIPT'
set -euo pipefail
source "$HELPER"
game=$(zv_temp_dir)
printf '%s\n' "$game" >"$OUT/made"
# Started before the traps: a subshell forked while they are set can lose a
# TERM sent in its first moments, and would then never end.
(while : 2>/dev/null >"$game/log"; do sleep 0.05; done) &
pid=$!
zv_remove_on_exit "$game"
case $1 in
  end) kill "$pid"; wait "$pid" || true; exit 0 ;;
  fail) false ;;
  *) printf '%s\n' "$pid" >"$OUT/program"; while :; do sleep 0.05; done ;;
esac
SCRIPT

# run_stand_in HOW [SIGNAL]: runs the stand-in with its temporary folder in
# $work/tmp; with a signal, sends it once the folder is made.
run_stand_in() {
  local how=$1 signal=${2:-} child i
  rm -f "$work/made" "$work/program"
  TMPDIR="$work/tmp" HELPER="$helper" OUT="$work" bash "$work/stand-in" "$how" &
  child=$!
  if [ -n "$signal" ]; then
    for ((i = 0; i < 1200; ++i)); do
      [ -s "$work/program" ] && break
      kill -0 "$child" 2>/dev/null || break
      sleep 0.05
    done
    [ -s "$work/program" ] || fail "the stand-in ($how) never started its program"
    kill "-$signal" "$child"
    [ "$signal" != KILL ] || kill -KILL "$(cat "$work/program")"
  fi
  wait "$child" 2>/dev/null || true
  made=$(cat "$work/made")
}

mkdir -p "$work/tmp"
# (INT is trapped the same way; a script started in the background, as here,
# has it ignored from its start, so it is not sent.)
for how in end fail "stop TERM" "stop HUP"; do
  # shellcheck disable=SC2086
  run_stand_in $how
  [ ! -e "$made" ] || fail "the folder of a stand-in that was told '$how' is left: $(ls "$made")"
  case $(basename "$made") in zv-run-[0-9]*-??????) ;; *) fail "the folder's name is $(basename "$made")" ;; esac
done
if [ -s "$work/program" ] && kill -0 "$(cat "$work/program")" 2>/dev/null; then
  fail "the program of a stand-in stopped by a signal still runs"
fi

# Killed outright, it leaves its folder; kept under ZV_TEMP_KEEP_ENDED=1.
run_stand_in stop KILL
killed=$made
[ -d "$killed" ] || fail "the killed stand-in's folder is already gone"
sleep 1 & alive=$!
mkdir "$work/tmp/zv-run-$alive-abcdef" "$work/tmp/zv-run-x-abcdef" "$work/tmp/zv-run-$alive-abcdefg"
mkdir "$work/tmp/tmp.$alive" "$work/tmp/zv-runs-999999-abcdef"
ZV_TEMP_KEEP_ENDED=1 run_stand_in end
[ -d "$killed" ] || fail "ZV_TEMP_KEEP_ENDED=1 did not keep the killed stand-in's folder"
# The next stand-in sweeps it, and only it.
run_stand_in end
[ ! -e "$killed" ] || fail "the next stand-in did not sweep the killed one's folder"
for kept in "zv-run-$alive-abcdef" zv-run-x-abcdef "zv-run-$alive-abcdefg" "tmp.$alive" zv-runs-999999-abcdef; do
  [ -d "$work/tmp/$kept" ] || fail "the sweep removed $kept"
done
wait "$alive" || true
echo "temp_folders: folders removed on end, failure, TERM and HUP; a killed run's swept by the next"
