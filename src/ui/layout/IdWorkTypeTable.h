#pragma once
// Layout objects by the object type byte of their node: 44 rows of {type,
// creator}, searched in order; a creator makes its object in the given heap
// (32-byte aligned, zero-filled, then constructed).
//
// Stand-in until the derived types exist: the rows of types 1 to 4, 6 to 9
// and 0xfd to 0xff make the plain object as the base rows (0, 5, 10 to
// 0x27, 999) do.

#include <cstdint>

namespace Hw {
class cHeap;
}

class cIdWorkBase;

namespace IdWorkTypeTable {

using Creator = cIdWorkBase* (*)(Hw::cHeap* heap);

struct cRow {
    std::uint32_t type;
    Creator create;
};

constexpr int kRows = 44;
extern const cRow kTable[kRows];

// The object of the first row of that type; null for a type the table does
// not list or a full heap.
cIdWorkBase* Create(Hw::cHeap* heap, std::uint32_t type);

} // namespace IdWorkTypeTable
