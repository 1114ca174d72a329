#!/usr/bin/env bash
# The ctests' environment (zv_share_cores, zv_test): every ctest of the
# build folder has the shared test environment (one Mesa rasteriser thread,
# the dummy sound driver, the build's shader cache), and every run of the
# program (label "run") plays its frames back to back
# (ZORVANE_FREE_FRAMES=1), also when it has entries of its own; a run's
# own entry comes after the shared ones, so it wins.
# Usage: test_environment.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1 build=$2
json=$("$ctest" --test-dir "$build" --show-only=json-v1)
# name|labels|environment of each test, one line a test.
rows=$(jq -r '.tests[] |
  [.name,
   ([.properties[]? | select(.name == "LABELS") | .value[]] | join(",")),
   ([.properties[]? | select(.name == "ENVIRONMENT") | .value[]] | join(" "))] | join("|")' <<<"$json")
[ -n "$rows" ] || { echo "no ctests in $build" >&2; exit 1; }
bad=0 runs=0
while IFS='|' read -r name labels env; do
  for want in LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR=; do
    if [[ " $env" != *" $want"* ]]; then
      echo "$name: no $want in its environment ($env)" >&2
      bad=1
    fi
  done
  if [[ ",$labels," == *",run,"* ]]; then
    runs=$((runs + 1))
    # The last entry for the variable is the one the test gets.
    last=$(tr ' ' '\n' <<<"$env" | grep '^ZORVANE_FREE_FRAMES=' | tail -n 1 || true)
    if [ "$last" != ZORVANE_FREE_FRAMES=1 ]; then
      echo "$name: a run whose frames are held to the clock (${last:-no ZORVANE_FREE_FRAMES})" >&2
      bad=1
    fi
  fi
done <<<"$rows"
[ "$runs" -gt 0 ] || { echo "no ctest labelled run in $build" >&2; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "$(wc -l <<<"$rows") ctests, $runs runs of the program: each has the shared environment"
