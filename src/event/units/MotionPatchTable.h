#pragma once
// The cut motions whose curves the actor unit has patched in place, by the
// address of their data: a motion is patched once however often its cut is
// entered, whichever actor or Module plays it. A block read again forgets
// the motions inside it.

#include <cstddef>
#include <cstdint>

namespace MotionPatchTable {

constexpr int kCapacity = 256;

// 1 when the motion at that address was patched.
int IsPatched(const std::uint8_t* motion);
// Marks it; 0 when the table is full (then the motion is not patched).
int MarkPatched(const std::uint8_t* motion);
// Forgets every motion inside [block, block + size).
void ForgetRange(const std::uint8_t* block, std::size_t size);
void Clear();

} // namespace MotionPatchTable
