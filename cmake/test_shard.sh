#!/usr/bin/env bash
# Runs shard INDEX of COUNT of a GoogleTest program (zv_test's SUITE_SHARDS):
# every test of a suite in the same shard. A suite that plays one run of the
# game and reads every test's values from it so plays it once, not once a
# shard.
# With ZV_SHARD_TESTS=1 the units dealt are the single tests (for a program
# whose every test starts its own run): a test's cost is its own entry
# ("Suite.Test:seconds"), else its suite's shared among the suite's tests.
# A suite whose tests read one run it plays once stays whole there, named
# with its cost as "Suite.*:seconds".
# Usage: test_shard.sh PROGRAM INDEX COUNT [ARGS...]
set -euo pipefail
program=$1 index=$2 count=$3
shift 3
# The listing names each suite on a line of its own, ending in '.' (a typed
# or parameterised one followed by a comment), and its tests indented below.
listing=$("$program" --gtest_list_tests)
if [ "${ZV_SHARD_TESTS:-0}" = 1 ]; then
  units=$(printf '%s\n' "$listing" | awk -v costs="${ZV_SUITE_COSTS:-}" '
    BEGIN {
      m = split(costs, pairs, ",")
      for (k = 1; k <= m; k++)
        if (pairs[k] ~ /^[^:]*\.\*:/) { sub(/\*:.*/, "", pairs[k]); whole[pairs[k]] = 1 }
    }
    /^[^ #]/ { suite = $1; next }
    /^  [^ #]/ && suite != "" {
      if (!(suite in whole)) print suite $1
      else if (!(suite in listed)) { listed[suite] = 1; print suite "*" }
    }')
else
  units=$(printf '%s\n' "$listing" | sed -n 's/^\([^ #][^ ]*\)\.\( .*\)\{0,1\}$/\1/p')
fi
# ZV_SUITE_COSTS ("Suite:seconds,..."; any other suite counts half a
# second) deals the costliest units first, each to the shard with the least
# so far (ties to the lowest shard), so that no shard holds two long runs;
# the shard runs its units in the program's order.
filter=$(printf '%s\n' "$units" |
  awk -v i="$index" -v n="$count" -v costs="${ZV_SUITE_COSTS:-}" -v tests="${ZV_SHARD_TESTS:-0}" '
    BEGIN {
      m = split(costs, pairs, ",")
      for (k = 1; k <= m; k++) {
        split(pairs[k], kv, ":")
        cost[kv[1]] = kv[2] + 0
      }
    }
    { suite[NR] = $0; of[NR] = $0; if (tests == 1) sub(/\..*/, "", of[NR]); count[of[NR]]++ }
    END {
      for (a = 1; a <= NR; a++)
        c[a] = (suite[a] in cost) ? cost[suite[a]] : (of[a] in cost) ? cost[of[a]] / (tests == 1 ? count[of[a]] : 1) : 0.5
      # Largest first, the earlier suite first among equals.
      for (a = 1; a <= NR; a++) rank[a] = a
      for (a = 2; a <= NR; a++)
        for (b = a; b > 1 && (c[rank[b]] > c[rank[b - 1]] || (c[rank[b]] == c[rank[b - 1]] && rank[b] < rank[b - 1])); b--) {
          t = rank[b]; rank[b] = rank[b - 1]; rank[b - 1] = t
        }
      for (s = 0; s < n; s++) load[s] = 0
      for (a = 1; a <= NR; a++) {
        best = 0
        for (s = 1; s < n; s++)
          if (load[s] < load[best]) best = s
        shard[rank[a]] = best
        load[best] += c[rank[a]]
      }
      for (a = 1; a <= NR; a++)
        if (shard[a] == i) { printf "%s%s%s", sep, suite[a], tests == 1 ? "" : ".*"; sep = ":" }
    }')
# A shard without a unit runs nothing.
[ -n "$filter" ] || exec "$program" --gtest_filter=-* "$@"
# The listing heeds the environment's filter (GTEST_FILTER), which the flag
# overrides: its negative patterns go on the flag's.
case ${GTEST_FILTER:-} in
  *-*) filter="$filter-${GTEST_FILTER#*-}" ;;
esac
exec "$program" --gtest_filter="$filter" "$@"
