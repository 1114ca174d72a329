#!/usr/bin/env bash
# scripts/fuzz with ZV_FUZZ_JOBS on stand-in targets (a copy of the script
# in a tree of its own, with no-op set-up and build steps): the targets run
# side by side, each target's line comes out, and a failing target fails
# the run and starts no target after it.
# Usage: fuzz_jobs.sh SCRIPTS_FUZZ
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
fuzz=$1
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
fail() { echo "fuzz_jobs: $*" >&2; exit 1; }
mkdir -p "$work/root/scripts" "$work/bin" "$work/out"
cp "$fuzz" "$work/root/scripts/fuzz"
printf '#!/bin/sh\nexit 0\n' >"$work/root/scripts/setup"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
chmod +x "$work/root/scripts/setup" "$work/bin/cmake"
for n in t1 t2 t3 t4 t5 t6; do
  mkdir -p "$work/root/fuzz/$n" "$work/out/fuzz/$n"
  touch "$work/root/fuzz/$n/CMakeLists.txt"
  # A target notes its start and that it runs, waits until WANT targets
  # run at once or all six have started (at most ten seconds), notes the
  # most it saw, and prints
  # libFuzzer's closing lines (or fails when named by FAIL).
  cat >"$work/out/fuzz/$n/fuzz_$n" <<TARGET
#!/usr/bin/env bash
touch "$work/started.$n" "$work/running.$n"
most=0
for ((i = 0; i < 200; ++i)); do
  now=\$(find "$work" -maxdepth 1 -name 'running.*' | wc -l)
  [ "\$now" -gt "\$most" ] && most=\$now
  [ "\$now" -ge "\${WANT:-1}" ] && break
  # The last targets wait for none that will not come.
  [ "\$(find "$work" -maxdepth 1 -name 'started.*' | wc -l)" -ge 6 ] && break
  sleep 0.05
done
echo "\$most" >"$work/most.$n"
# Beside a target that fails, the others take a while.
[ -n "\${FAIL:-}" ] && [ "\$FAIL" != "$n" ] && sleep 0.5
rm -f "$work/running.$n"
echo "#2 INITED cov: 5 ft: 6" >&2
echo "stat::number_of_executed_units: 42" >&2
[ "\${FAIL:-}" != "$n" ]
TARGET
  printf '#!/bin/sh\ntouch "$1/seed"\n' >"$work/out/fuzz/$n/seeds_$n"
  chmod +x "$work/out/fuzz/$n/fuzz_$n" "$work/out/fuzz/$n/seeds_$n"
done
run() { PATH="$work/bin:$PATH" ZV_FUZZ_BUILD="$work/out" bash "$work/root/scripts/fuzz" 1 "$@"; }

# Six targets, three at a time: three run at once, never four.
out=$(WANT=3 ZV_FUZZ_JOBS=3 run)
most=$(cat "$work"/most.* | sort -n | tail -1)
[ "$most" -eq 3 ] || fail "at most $most targets ran at once, not 3"
for n in t1 t2 t3 t4 t5 t6; do
  printf '%s\n' "$out" | grep -qx "fuzz: $n: 42 runs, cov: 5 ft: 6, corpus 0 files" || fail "no line for $n: $out"
done

# t1 fails at once with two at a time, the others taking half a second:
# the run fails, and the last targets never start.
rm -f "$work"/started.* "$work"/most.*
status=0
FAIL=t1 ZV_FUZZ_JOBS=2 run >"$work/log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a failing target passed the run"
grep -q "fuzz: t1 failed" "$work/log" || fail "no failure line: $(cat "$work/log")"
for n in t5 t6; do
  [ ! -e "$work/started.$n" ] || fail "$n started after t1 failed"
done

# One at a time (the default) as before.
rm -f "$work"/started.*
status=0
FAIL=t1 run >"$work/log" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ ! -e "$work/started.t2" ] || fail "one at a time went on past a failure"
echo "fuzz_jobs: ok"
