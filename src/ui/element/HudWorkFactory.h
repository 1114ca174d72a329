#pragma once
// The element factory: a HudId to a new, constructed but not initialised
// element of its class. The table holds 666 rows {id, creator} and the
// terminator {-1, simple element}; the first equal row wins, an id the table
// lacks takes the terminator's creator. Creators allocate from the element
// heap (32-byte aligned), fill the object with zeros and construct it.
//
// Rows of classes not built yet create cHudWorkSimple until their step
// switches them.

#include <cstddef>
#include <cstdint>
#include <new>

class cHudWork;

namespace Hw {
class cHeap;
}

namespace HudWorkFactory {

using Creator = cHudWork* (*)();

struct cRow {
    std::uint32_t hudId;
    Creator create;
};

constexpr int kRows = 666;
constexpr std::uint32_t kTerminator = 0xFFFFFFFFu;
// Elements the heap holds at the least: this many simple elements.
constexpr int kHeapElements = 1024;

// The rows, the terminator last (kRows + 1).
const cRow* Table();
// The row that serves the id (the terminator for an unknown one).
const cRow* FindRow(std::uint32_t hudId);

// Null when the heap is exhausted or missing.
cHudWork* Create(std::uint32_t hudId);
// Tests: a creator asked first (null from it: the table's).
void SetTestCreator(cHudWork* (*create)(std::uint32_t hudId));
// The developer elements' creator (src/ui's fixture list), asked after the
// test creator (null from it: the table's).
void SetDevCreator(cHudWork* (*create)(std::uint32_t hudId));
using DevCreator = cHudWork* (*)(std::uint32_t hudId);
DevCreator GetDevCreator();
// The element's destructor run and its memory returned.
void Free(cHudWork* work);
std::size_t HeapSize();
int CreateHeap(std::size_t size, Hw::cHeap* parent);
// Every element still in it dropped without its destructor.
void DestroyHeap();
Hw::cHeap* GetHeap();

// Allocates T from the element heap, zero-filled, and constructs it.
void* AllocZeroed(std::size_t size);
template <typename T>
cHudWork* Make()
{
    void* p = AllocZeroed(sizeof(T));
    return p != nullptr ? new (p) T() : nullptr;
}

} // namespace HudWorkFactory
