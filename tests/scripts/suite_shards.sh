#!/usr/bin/env bash
# cmake/test_shard.sh on a stand-in program: every suite runs in exactly one
# shard, the suites named costly each in a shard of their own, ties dealt
# the same way each time, and the environment's negative patterns kept.
# Usage: suite_shards.sh TEST_SHARD_SH
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
shard=$1
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
# The stand-in lists ten suites as GoogleTest does and prints its filter.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
if [ "$1" = --gtest_list_tests ]; then
  for s in S0 S1 S2 S3 S4 S5 S6 S7 S8 S9; do printf '%s.\n  One\n' "$s"; done
  printf 'Typed/0.  # TypeParam = int\n  One\n'
  exit 0
fi
printf '%s\n' "$1"
PROGRAM
chmod +x "$work/program"
fail() { echo "suite_shards: $*" >&2; exit 1; }
suites_of() { sed 's/^--gtest_filter=//; s/-.*//' | tr ':' '\n' | sed -n 's/\.\*$//p'; }

# Four shards, three costly suites placed late in the listing.
export ZV_SUITE_COSTS="S7:100,S8:90,S9:80"
all=""
for i in 0 1 2 3; do
  got=$(bash "$shard" "$work/program" "$i" 4)
  [ "$got" = "$(bash "$shard" "$work/program" "$i" 4)" ] || fail "shard $i differs between two calls"
  mine=$(printf '%s\n' "$got" | suites_of)
  costly=$(printf '%s\n' "$mine" | grep -cE '^S[789]$' || true)
  [ "$costly" -le 1 ] || fail "shard $i holds $costly costly suites: $got"
  all+="$mine"$'\n'
done
want=$(printf '%s\n' S0 S1 S2 S3 S4 S5 S6 S7 S8 S9 Typed/0 | sort)
[ "$(printf '%s' "$all" | sed '/^$/d' | sort)" = "$want" ] || fail "suites not run exactly once: $(printf '%s' "$all" | tr '\n' ' ')"
# The shard without a costly suite takes all the cheap ones but none of them twice.
cheap=$(bash "$shard" "$work/program" 3 4 | suites_of | wc -l)
[ "$cheap" -eq 8 ] || fail "the fourth shard holds $cheap suites, not the eight cheap ones"

# Without costs every suite counts the same: dealt round, one each.
unset ZV_SUITE_COSTS
for i in 0 1; do
  n=$(bash "$shard" "$work/program" "$i" 11 | suites_of | wc -l)
  [ "$n" -eq 1 ] || fail "shard $i of 11 holds $n suites"
done
# A shard past the suites runs nothing.
[ "$(bash "$shard" "$work/program" 11 12)" = "--gtest_filter=-*" ] || fail "an empty shard runs tests"
# The environment's negative patterns stay on the shard's filter.
got=$(GTEST_FILTER="-S1.Slow" bash "$shard" "$work/program" 1 11)
[ "$got" = "--gtest_filter=S1.*-S1.Slow" ] || fail "negative pattern lost: $got"

# By test (ZV_SHARD_TESTS=1): a suite of one costly test and three cheap
# ones, and a costly suite of two tests sharing its cost. Each test runs in
# exactly one shard; the costly test has a shard of its own, the costly
# suite's two tests go to two shards.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
if [ "$1" = --gtest_list_tests ]; then
  printf 'A.\n  Long\n  B\n  C  # GetParam() = 1\n  D\n'
  printf 'P.\n  One\n  Two\n'
  printf 'Q.\n  One\n'
  exit 0
fi
printf '%s\n' "$1"
PROGRAM
tests_of() { sed 's/^--gtest_filter=//; s/-.*//' | tr ':' '\n' | sed '/^$/d'; }
export ZV_SHARD_TESTS=1 ZV_SUITE_COSTS="A.Long:100,P:120"
all=""
for i in 0 1 2; do
  got=$(bash "$shard" "$work/program" "$i" 3)
  case $got in *'.*'*) fail "shard $i by test names a whole suite: $got" ;; esac
  mine=$(printf '%s\n' "$got" | tests_of)
  if printf '%s\n' "$mine" | grep -qx A.Long; then
    [ "$mine" = A.Long ] || fail "the costly test shares shard $i: $got"
  fi
  [ "$(printf '%s\n' "$mine" | grep -c '^P\.' || true)" -le 1 ] || fail "the costly suite's tests share shard $i: $got"
  all+="$mine"$'\n'
done
want=$(printf '%s\n' A.Long A.B A.C A.D P.One P.Two Q.One | sort)
[ "$(printf '%s' "$all" | sed '/^$/d' | sort)" = "$want" ] || fail "tests not run exactly once: $(printf '%s' "$all" | tr '\n' ' ')"
# A suite named whole ("P.*") is one unit of its cost: both its tests in
# one shard, which takes no other unit than the cheap ones.
export ZV_SUITE_COSTS="A.Long:100,P.*:120"
all=""
for i in 0 1 2; do
  got=$(bash "$shard" "$work/program" "$i" 3)
  mine=$(printf '%s\n' "$got" | tests_of)
  if printf '%s\n' "$mine" | grep -qx 'P\.\*'; then
    printf '%s\n' "$mine" | grep -qx A.Long && fail "the whole suite shares shard $i with the costly test: $got"
  fi
  printf '%s\n' "$mine" | grep -q '^P\.[^*]' && fail "the whole suite's tests dealt singly in shard $i: $got"
  all+="$mine"$'\n'
done
want=$(printf '%s\n' A.Long A.B A.C A.D 'P.*' Q.One | sort)
[ "$(printf '%s' "$all" | sed '/^$/d' | sort)" = "$want" ] || fail "units not run exactly once: $(printf '%s' "$all" | tr '\n' ' ')"
unset ZV_SHARD_TESTS ZV_SUITE_COSTS
echo "suite_shards: ok"
