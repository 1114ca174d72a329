#pragma once
// A mkdtemp / mkstemp pattern in the temporary folder the test runs with
// ($TMPDIR, else /tmp): the test command gives each run a folder of its own
// and checks it is left empty. The name carries the test's process id, and
// what a test process that was killed left of the same stem goes when the
// next one takes its pattern (fixtures/TempFolder.h).

#include "fixtures/TempFolder.h"

#include <string>

// One function under both names: a file that uses the fixtures' namespace
// (or shares a unity batch with one) calls it unqualified.
using fixtures::TempPattern;
