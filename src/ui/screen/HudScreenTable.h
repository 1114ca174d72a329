#pragma once
// The 79 screen ids with the class that plays each and the name of its
// timeline in "hudtl.dat". An id without a row takes the last row
// ("save100").

#include "file/FileRegistry.h"
#include "hw/memory/HwHeap.h"

#include <cstdint>

class cHudScreen;

namespace HudScreenTable {

constexpr int kRows = 79;
constexpr const char* kPathFormat = "hudtl.dat\\%s.htl";
constexpr std::size_t kPathSize = 64;

using cHudScreenCreator = cHudScreen* (*)(Hw::cHeap* heap);

struct cRow {
    std::uint32_t id;
    cHudScreenCreator create;
    const char* name; // null: no timeline
};

const cRow& FindRow(std::uint32_t screenId);
const cRow* Rows();
// The row's class made on heap; null when the heap has no room.
cHudScreen* Create(std::uint32_t screenId, Hw::cHeap* heap);
// The row's timeline, read in place; null (size 0) for a row without a
// name or a pack without the member.
const void* OpenTimeline(std::uint32_t screenId, std::uint32_t* size);

} // namespace HudScreenTable
