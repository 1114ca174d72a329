#pragma once
// Counts of the program's global operator new calls (every form), for the
// per-frame allocation counters.

#include <cstddef>
#include <cstdint>

namespace bench_alloc {

// Allocations made so far.
std::int64_t Count();
// While armed, each allocation also calls OnArmedAlloc (a breakpoint spot).
void Arm(bool on);
void OnArmedAlloc(std::size_t size);

} // namespace bench_alloc
