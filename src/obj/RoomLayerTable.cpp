#include "obj/RoomLayerTable.h"

#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "platform/math/D3DXMath.h"

#include <cstring>

namespace RoomLayerTable {
namespace {

struct cIdGroup {
    std::uint32_t ids[kIdSlots];
    LayerSet sets[kIdSlots];
};

struct cTable {
    LayerTriggerEntry entries[kEntryCount];
    cIdGroup groups[kGroupCount];
};

cTable gTable;
EyeSource gEyeSource = nullptr;
VolumeTest gVolumeTest = nullptr;

constexpr std::uint32_t kIdMask = 0xFFF;
constexpr std::size_t kIscHeaderSize = 12;
constexpr std::size_t kRecordSize = 64;
constexpr std::size_t kVolumeListHeader = 16;

std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint32_t* FallbackSet(int group)
{
    return gTable.groups[group].sets[kIdSlots - 1];
}

void SetBit(std::uint32_t* set, std::uint32_t layer)
{
    set[layer / 32] |= 0x80000000u >> (layer % 32);
}

bool TestBit(const std::uint32_t* set, std::uint32_t layer)
{
    return (set[layer / 32] & (0x80000000u >> (layer % 32))) != 0;
}

// A list at `offset` inside the file, or null with size 0 for offset 0.
bool ListAt(const std::uint8_t* file, std::size_t size, std::uint32_t offset, bool optional,
            const std::uint8_t** out, std::size_t* outSize)
{
    *out = nullptr;
    *outSize = 0;
    if (offset == 0 && optional)
        return true;
    if (offset >= size)
        return false;
    *out = file + offset;
    *outSize = size - offset;
    return true;
}

template <typename Fn>
void ForOwner(std::uint32_t owner, Fn fn)
{
    for (LayerTriggerEntry& e : gTable.entries)
        if ((e.flags & kInUse) != 0 && e.owner == owner)
            fn(e);
}

} // namespace

void SetEyeSource(EyeSource source) { gEyeSource = source; }
void SetVolumeTest(VolumeTest test) { gVolumeTest = test; }

void Reset()
{
    std::memset(&gTable, 0, sizeof gTable);
}

void Load(const cRoomLayerLoadContext& context)
{
    if (!context.pack)
        return;
    cDatPack pack(context.pack, context.packSize);
    const int member = pack.IndexByExt("isc", 0);
    if (member < 0)
        return;
    const auto* file = static_cast<const std::uint8_t*>(pack.GetData(member));
    const std::size_t size = pack.GetSize(member);
    if (!file || size < kIscHeaderSize) {
        HwDebugPrint("[RoomLayerTable] isc member too small (%zu bytes)\n", size);
        return;
    }
    const std::uint64_t arrayOffset = Load32(file + 4);
    const std::uint64_t count = Load32(file + 8);
    if (arrayOffset > size || count > (size - arrayOffset) / kRecordSize) {
        HwDebugPrint("[RoomLayerTable] isc record array outside the file (offset 0x%llx, %llu records)\n",
                     static_cast<unsigned long long>(arrayOffset), static_cast<unsigned long long>(count));
        return;
    }
    int next = 0;
    for (std::uint32_t r = 0; r < count; ++r) {
        const std::uint8_t* rec = file + arrayOffset + r * kRecordSize;
        LayerTriggerEntry fresh{};
        const std::uint32_t idCount = Load32(rec + 16);
        if (!ListAt(file, size, Load32(rec + 0), false, &fresh.volumes, &fresh.volumesSize) ||
            fresh.volumesSize < kVolumeListHeader ||
            !ListAt(file, size, Load32(rec + 4), true, &fresh.switchList, &fresh.switchListSize) ||
            !ListAt(file, size, Load32(rec + 8), true, &fresh.thirdList, &fresh.thirdListSize) ||
            idCount > static_cast<std::uint32_t>(kMaxRoomIds)) {
            HwDebugPrint("[RoomLayerTable] isc record %u is damaged and was dropped\n", r);
            continue;
        }
        while (next < kEntryCount && (gTable.entries[next].flags & kInUse) != 0)
            ++next;
        if (next == kEntryCount)
            return; // no free entry: the remaining records are dropped
        LayerTriggerEntry& e = gTable.entries[next];
        fresh.reserved = e.reserved;
        fresh.owner = context.owner;
        fresh.index = r;
        fresh.flags = Load32(rec + 12) & 0xFFFF0000u;
        for (std::uint32_t i = 0; i < idCount; ++i)
            fresh.roomIds[i] = Load32(rec + 20 + 4 * i);
        fresh.flags |= kInUse;
        e = fresh;
    }
}

void RemoveOwner(std::uint32_t owner)
{
    ForOwner(owner, [](LayerTriggerEntry& e) { e.flags &= ~kInUse; });
}

void SuspendOwner(std::uint32_t owner)
{
    ForOwner(owner, [](LayerTriggerEntry& e) { e.flags |= kSuspended; });
}

void ResumeOwner(std::uint32_t owner)
{
    ForOwner(owner, [](LayerTriggerEntry& e) { e.flags &= ~kSuspended; });
}

int CameraInside(const void* volumeList, std::size_t size)
{
    if (!volumeList || size < kVolumeListHeader || !gEyeSource || !gVolumeTest)
        return 0;
    D3DXVECTOR3 eye;
    if (!gEyeSource(&eye))
        return 0;
    const auto* list = static_cast<const std::uint8_t*>(volumeList);
    const std::uint64_t count = Load32(list);
    if (count > (size - kVolumeListHeader) / 4)
        return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t offset = Load32(list + kVolumeListHeader + 4 * i);
        if (offset >= size)
            continue;
        if (gVolumeTest(list + offset, size - offset, eye))
            return 1;
    }
    return 0;
}

std::uint32_t* FindSet(int group, std::uint32_t id)
{
    if (group < 0 || group >= kGroupCount)
        group = 0;
    cIdGroup& g = gTable.groups[group];
    for (int i = 0; i < kIdSlots; ++i)
        if (g.ids[i] != 0 && (g.ids[i] & kIdMask) == (id & kIdMask))
            return g.sets[i];
    return FallbackSet(group);
}

int AddId(std::uint32_t id)
{
    cIdGroup& g = gTable.groups[0];
    for (int i = 0; i < kIdSlots; ++i) {
        if (g.ids[i] == 0) {
            g.ids[i] = id & kIdMask;
            return i;
        }
        if ((g.ids[i] & kIdMask) == (id & kIdMask))
            return i;
    }
    return kIdSlots;
}

void FillSet(std::uint32_t id)
{
    std::memset(FindSet(0, id), 0xFF, sizeof(LayerSet));
}

void SetLayer(std::uint32_t id, std::uint32_t layer)
{
    AddId(id);
    layer &= 0xFFFF;
    if (layer >= static_cast<std::uint32_t>(kLayerCount))
        return;
    SetBit(FindSet(0, id), layer);
}

int IsLayerEnabled(std::uint32_t roomId, std::uint32_t layer)
{
    if (GameFlags::Test(kAllLayersWord, kAllLayersBit))
        return 1;
    layer &= 0xFFFF;
    if (layer == 0xFFFF)
        layer = 0;
    const cIdGroup& g = gTable.groups[0];
    if (g.ids[0] == 0)
        return 1;
    for (int i = 0; i < kIdSlots; ++i) {
        if (g.ids[i] != 0 && (g.ids[i] & kIdMask) == (roomId & kIdMask)) {
            if (layer >= static_cast<std::uint32_t>(kLayerCount))
                return 0;
            return TestBit(g.sets[i], layer) ? 1 : 0;
        }
    }
    return (roomId & 0xF) == 0 ? 1 : 0;
}

const LayerTriggerEntry& GetEntry(int index)
{
    static const LayerTriggerEntry kNone{};
    return index >= 0 && index < kEntryCount ? gTable.entries[index] : kNone;
}

} // namespace RoomLayerTable
