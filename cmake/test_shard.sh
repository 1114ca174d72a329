#!/usr/bin/env bash
# Runs shard INDEX of COUNT of a GoogleTest program (zv_test's SHARDS): every
# test of a suite in the same shard, the suites dealt round in the
# program's own order. A suite that plays one run of the game and reads
# every test's values from it so plays it once, not once a shard.
# Usage: test_shard.sh PROGRAM INDEX COUNT [ARGS...]
set -euo pipefail
program=$1 index=$2 count=$3
shift 3
# The listing names each suite on a line of its own, ending in '.' (a typed
# or parameterised one followed by a comment).
listing=$("$program" --gtest_list_tests)
filter=$(printf '%s\n' "$listing" | sed -n 's/^\([^ #][^ ]*\)\.\( .*\)\{0,1\}$/\1/p' |
  awk -v i="$index" -v n="$count" '(NR - 1) % n == i { printf "%s%s.*", sep, $0; sep = ":" }')
# A shard without a suite runs nothing.
[ -n "$filter" ] || exec "$program" --gtest_filter=-* "$@"
# The listing heeds the environment's filter (GTEST_FILTER), which the flag
# overrides: its negative patterns go on the flag's.
case ${GTEST_FILTER:-} in
  *-*) filter="$filter-${GTEST_FILTER#*-}" ;;
esac
exec "$program" --gtest_filter="$filter" "$@"
