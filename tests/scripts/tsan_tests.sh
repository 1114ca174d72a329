#!/usr/bin/env bash
# scripts/tsan-tests on a fixture tree: the first pass's note is kept once a
# line, a .cpp that starts threads lists its suites whole (a parameterised
# one with its instantiation's prefix), a header that starts threads lists
# its folder's programs whole, and a thread's id alone starts nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
script=$1
tmp=$(zv_temp_dir)
zv_remove_on_exit "$tmp"
mkdir -p "$tmp/tests/a" "$tmp/tests/b" "$tmp/tests/c"
echo 'zv_test(a DEPS zv_obj)' >"$tmp/tests/a/CMakeLists.txt"
cat >"$tmp/tests/a/Spin_test.cpp" <<'CPP'
TEST(Spins, Two) { std::thread t([] {}); t.join(); }
TEST_P(Params, Each) {}
CPP
echo 'TEST(Plain, One) {}' >"$tmp/tests/a/Plain_test.cpp"
echo 'zv_test(b)' >"$tmp/tests/b/CMakeLists.txt"
echo 'inline void Run() { std::jthread t([] {}); }' >"$tmp/tests/b/Support.h"
echo 'TEST(Uses, Support) {}' >"$tmp/tests/b/Uses_test.cpp"
echo 'zv_test(c)' >"$tmp/tests/c/CMakeLists.txt"
echo 'TEST(Ids, One) { std::thread::id id; }' >"$tmp/tests/c/Ids_test.cpp"
printf '%s\n' 'test_a Plain.One' 'test_a Plain.One' 'test_d *' 'zorvane' >"$tmp/note.txt"
"$script" "$tmp/note.txt" "$tmp/out.txt" "$tmp"
want='test_a Plain.One
test_d *
test_a Params.*
test_a */Params.*
test_a Params/*
test_a Spins.*
test_a */Spins.*
test_a Spins/*
test_b *'
if [ "$(cat "$tmp/out.txt")" != "$want" ]; then
  echo "tsan-tests wrote:"; cat "$tmp/out.txt"; echo "wanted:"; echo "$want"
  exit 1
fi
# Without a note (the first pass did not run) only the scanned suites.
"$script" "$tmp/none.txt" "$tmp/out2.txt" "$tmp"
[ "$(head -1 "$tmp/out2.txt")" = "test_a Params.*" ] || { echo "without a note:"; cat "$tmp/out2.txt"; exit 1; }
echo "tsan-tests: ok"
