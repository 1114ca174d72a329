#pragma once
// Counts of the program's global operator new calls (every form). Linking
// the library replaces the program's operator new and delete.

#include <cstddef>
#include <cstdint>

namespace alloc_count {

// Allocations made so far.
std::int64_t Count();
// While armed, each allocation also calls OnArmedAlloc (a breakpoint spot).
void Arm(bool on);
void OnArmedAlloc(std::size_t size);

} // namespace alloc_count
