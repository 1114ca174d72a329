#include "state/CameraSetStore.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <cstring>

namespace CameraSetStore {

namespace {

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

struct cSlot {
    const std::uint8_t* file = nullptr;
    std::size_t size = 0;
    int room = -1;
};
cSlot gSlots[kSlots];

const cSlot* SlotOf(int room)
{
    for (const cSlot& s : gSlots)
        if (s.room != -1 && s.room == room)
            return &s;
    return nullptr;
}

} // namespace

void Reset()
{
    for (cSlot& s : gSlots)
        s = cSlot{};
}

int Attach(int room, const void* file, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(file);
    if (p == nullptr || size < kHeaderSize || std::memcmp(p, "cms", 3) != 0 || LE32(p + 4) != 1) {
        HwDebugPrint("CameraSetStore: room %03x: not a camera set\n", room);
        return 0;
    }
    for (cSlot& s : gSlots)
        if (s.room == -1) {
            s = cSlot{p, size, room};
            return 1;
        }
    return 0;
}

void Detach(int room)
{
    for (cSlot& s : gSlots)
        if (s.room != -1 && s.room == room)
            s = cSlot{};
}

cEntry GetEntry(int room, int table, int index)
{
    const cSlot* s = SlotOf(room);
    if (s == nullptr || table < 0 || index < 0)
        return {};
    const std::uint8_t* f = s->file;
    const std::size_t dir = LE32(f + 12), dirCount = LE32(f + 16), list = LE32(f + 20);
    if (std::size_t(table) >= dirCount || !ByteLoad::InRange(dir + std::size_t(table) * 4, 4, s->size))
        return {};
    const std::uint8_t* d = f + dir + std::size_t(table) * 4;
    if (index >= LE16(d))
        return {};
    const std::size_t slot = list + (std::size_t(LE16(d + 2)) + std::size_t(index)) * 4;
    if (!ByteLoad::InRange(slot, 4, s->size))
        return {};
    const std::size_t at = LE32(f + slot);
    if (at == 0 || at >= s->size)
        return {};
    return cEntry{f + at, s->size - at};
}

cEntry GetCameraPath(int room, int table, int index)
{
    return GetEntry(room, table + kMotionTables, index);
}

cEntry GetCameraPathByCode(std::uint32_t code)
{
    const int d3 = (code >> 12) & 0xF, d2 = (code >> 8) & 0xF, d1 = (code >> 4) & 0xF, d0 = code & 0xF;
    if (d0 >= 10 || d2 >= 10)
        return {};
    return GetCameraPath(static_cast<int>(code >> 16), d3 * 10 + d2, d1 * 10 + d0);
}

cEntry GetPathEntry(int room, int index)
{
    return GetEntry(room, kKeyLists, index);
}

cEntry GetIntroEntry(int room, int index)
{
    return GetEntry(room, kIntroTable, index);
}

bool GetPathPoint(const cEntry& entry, int i, float out[8])
{
    if (!entry || entry.size < kPointOffset + 4)
        return false;
    const int count = LE16(entry.data + kPointCount);
    if (count == 0)
        return false;
    i = std::clamp(i, 0, count - 1);
    const std::size_t at = LE32(entry.data + kPointOffset) + std::size_t(i) * kPointSize;
    if (!ByteLoad::InRange(at, kPointSize, entry.size))
        return false;
    for (int k = 0; k < 8; ++k)
        out[k] = LEF32(entry.data + at + 4 * k);
    return true;
}

int GetPathPointCount(const cEntry& entry)
{
    if (!entry || entry.size < kPointCount + 2)
        return 1;
    return LE16(entry.data + kPointCount);
}

const std::uint8_t* KeyList(int room, int id, std::size_t* size)
{
    const cEntry e = GetPathEntry(room, id);
    *size = e.size;
    return e.data;
}

} // namespace CameraSetStore
