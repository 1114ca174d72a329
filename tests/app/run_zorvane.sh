#!/usr/bin/env bash
# Runs zorvane in an empty game folder for SECONDS, sends SIGTERM, and
# expects exit 0 with a frame rate within TOLERANCE percent of 59.94 (with
# TOLERANCE "<=T": measured, and at most T percent above).
# BACKEND (default reference) is the device backend: the pacing is measured on
# the reference one, whose frame cost does not depend on the machine's GPU.
# With BACKEND opengl and TOLERANCE "-" it checks that frames were rendered
# and presented on GL without checking their rate, and exits 77 (skipped)
# when no GL context could be made; such a run ends as soon as the title
# reaches its loop (its frames drawn), SECONDS then the stall that ends a hung one. With PACK, the game folder's
# data/shader.dat is that file: a program refused or not built fails, the
# frame rate is not checked. A data folder needs the sound data: SOUNDDATA
# (the sounddata program) writes it there.
# Usage: run_zorvane.sh ZORVANE STALL TOLERANCE_PERCENT [BACKEND [PACK SOUNDDATA]]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
# A run of a fixed length: its frames held to the clock.
export ZORVANE_FREE_FRAMES=0
source "$(dirname "$0")/stop_zorvane.sh"
source "$(dirname "$0")/run_support.sh"
exe=$1 seconds=$2 tolerance=$3 backend=${4:-reference} pack=${5:-} sounddata=${6:-}
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
cd "$game"
if [ -n "$pack" ]; then
  mkdir -p data
  cp "$pack" data/shader.dat
fi
if [ -n "$sounddata" ]; then
  ASAN_OPTIONS=detect_leaks=0 "$sounddata" "$game" 2>/dev/null
fi
# Headless window and sound; the single-instance lock in a folder of its own.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game"
# The debug log names the backend; the rate runs go without it.
if [ "$tolerance" = "-" ]; then export ZORVANE_LOG=1; fi
ZORVANE_GPU=$backend ZORVANE_FRAME_STATS=1 "$exe" 2>"$game/stderr" &
pid=$!
if [ "$tolerance" = "-" ]; then
  # A software GL compiles the shaders at start-up, for minutes on a loaded
  # machine without a line: the program's CPU time counts as progress too.
  wait_progress "$seconds" "$game/stderr -" log_has "$game/stderr" '^\[cR000\] title: mode 3$' || true
else
  # A rate is measured over the run's seconds.
  sleep "$seconds"
fi
stop_zorvane "$pid"
grep -a -v '^\[' "$game/stderr" >&2 || true
grep -a 'backend' "$game/stderr" >&2 || true
if [ "$rc" -ne 0 ]; then
  echo "exit code $rc, expected 0" >&2
  exit 1
fi
# The whole run's line (the per-stage lines that follow it carry fps= too).
stats=$(grep -a '^zorvane: frames=' "$game/stderr" || true)
fps=$(sed -n 's/.*fps=\([0-9.]*\).*/\1/p' <<<"$stats")
if [ -z "$fps" ]; then
  echo "no frame statistics" >&2
  exit 1
fi
if [ "$tolerance" = "-" ]; then
  if ! grep -aq "on the $backend backend" "$game/stderr"; then
    echo "no $backend context here: skipped" >&2
    exit 77
  fi
  if [ -n "$pack" ]; then
    # Start-up is what the pack is for; the frame rate is the other runs' test.
    if grep -a -e 'cannot run this program' -e 'does not compile' -e 'does not link' "$game/stderr" >&2; then
      echo "a program of $pack was refused or not built" >&2
      exit 1
    fi
    echo "started on GL with $pack"
    exit 0
  fi
  # Presents are counted from the first; the rate only from the 30th, which a
  # slow software GL (or a sanitizer build) may not reach.
  frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' <<<"$stats")
  echo "$frames frames presented on GL (frame rate $fps)"
  [ "${frames:-0}" -gt 0 ]
  exit
fi
# "<=T" bounds the rate only from above (a sanitizer build cannot keep up),
# but it must still have been measured. A machine that holds the program
# back (other work on its cores) makes the pacer resync and give up that
# time: the rate is then taken between the first and the last present that
# came on time, less the time given up ("paced"), as long as the machine
# kept the program's threads waiting for a core at least that long in all
# ("waited", the kernel's run-queue wait) and the time given up is at most
# half the run; the rate over the whole run is still never above the limit.
above_only=0
case "$tolerance" in "<="*) above_only=1; tolerance=${tolerance#<=} ;; esac
paced=$(sed -n 's/.*paced=\([0-9.]*\).*/\1/p' <<<"$stats")
lost=$(sed -n 's/.*lost=\([0-9.]*\).*/\1/p' <<<"$stats")
measured=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' <<<"$stats")
resyncs=$(sed -n 's/.*resyncs=\([0-9]*\).*/\1/p' <<<"$stats")
waited=$(sed -n 's/.*waited=\([0-9.]*\).*/\1/p' <<<"$stats")
awk -v f="$fps" -v t="$tolerance" -v a="$above_only" -v p="${paced:-0}" -v l="${lost:-0}" -v s="${measured:-0}" \
    -v r="${resyncs:-0}" -v w="${waited:--1}" 'BEGIN {
  d = (f - 59.94) / 59.94 * 100;
  if (a) { printf "frame rate %.4f, %.3f%% from 59.94 (at most %s%% above)\n", f, d, t; exit (f > 0 && d <= t) ? 0 : 1 }
  ad = d < 0 ? -d : d;
  printf "frame rate %.4f, %.3f%% from 59.94 (limit %s%%)\n", f, ad, t;
  if (ad <= t) exit 0;
  if (r == 0 || d > t || s <= 0) exit 1;
  if (w >= 0) printf "%.3f s of %.3f s given up in %d resyncs; the threads waited %.3f s for a core\n", l, s, r, w;
  else printf "%.3f s of %.3f s given up in %d resyncs; the run-queue wait is not known\n", l, s, r;
  if (w < 0 || l > w || l > s / 2) exit 1;
  pd = (p - 59.94) / 59.94 * 100;
  if (pd < 0) pd = -pd;
  printf "the machine held it back: paced rate %.4f, %.3f%% from 59.94 (limit %s%%)\n", p, pd, t;
  exit (pd <= t) ? 0 : 1 }'
