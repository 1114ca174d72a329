#pragma once
// Layout objects by the object type byte of their node: 44 rows of {type,
// creator}, searched in order; a creator makes its object in the given heap
// (32-byte aligned, zero-filled, then constructed), and a 45th row for the
// glyphs of the message text (type 66, cIdWorkGlyph).

#include <cstddef>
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

constexpr std::uint32_t kGlyphType = 66;
constexpr int kRows = 45;
extern const cRow kTable[kRows];

// sizeof the largest object a row makes.
std::size_t LargestObject();

// The object of the first row of that type; null for a type the table does
// not list or a full heap.
cIdWorkBase* Create(Hw::cHeap* heap, std::uint32_t type);

} // namespace IdWorkTypeTable
