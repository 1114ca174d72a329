/*
 * Keeps the usable regions of one room's area map and answers which room a point belongs to. Set
 * replaces the whole map and checks each record before keeping it; the queries then scan the kept
 * regions in member order without reading the records again. The volumes still lie in the member,
 * so the queries are valid only while that memory lives.
 */
#include "scene/RoomAreaMap.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/debug/HwDebug.h"
#include "scene/MemberVolume.h"

// With both bits set the up bit wins: the result is 1.
int RoomAreaMap::cRegion::Priority() const
{
    if ((flags & kPriorityUp) != 0)
        return 1;
    return (flags & kPriorityDown) != 0 ? -1 : 0;
}

bool RoomAreaMap::cRegion::Contains(const D3DXVECTOR3& p) const
{
    return TriggerVolume::ContainsPoint(volume, volumeSize, p) != 0;
}

void RoomAreaMap::Clear()
{
    for (int i = 0; i < count_; ++i)
        regions_[i] = cRegion{};
    member_ = nullptr;
    count_ = 0;
    room_ = -1;
}

int RoomAreaMap::Set(const void* member, std::size_t size, int room)
{
    Clear();
    // Set before the checks, so a bad member still leaves the map in use, with no regions.
    room_ = room;
    member_ = member;
    const auto* bytes = static_cast<const std::uint8_t*>(member);
    if (bytes == nullptr || size < kHeaderSize) {
        HwDebugPrint("[RoomAreaMap] rma member of room %03x too small (%zu bytes)\n", room, size);
        return 0;
    }
    std::uint32_t n = ByteLoad::LE32(bytes + 8);
    // Whole records only: a member of 80 bytes fits (80 - 16) / 16 = 4, so a count of 6 is cut to
    // 4.
    const std::size_t fit = (size - kHeaderSize) / kRecordSize;
    if (n > fit) {
        HwDebugPrint("[RoomAreaMap] rma of room %03x: %u regions, only %zu fit its %zu bytes\n", room, n, fit, size);
        n = static_cast<std::uint32_t>(fit);
    }
    if (n > kRegions) {
        HwDebugPrint("[RoomAreaMap] rma of room %03x: %u regions, the map keeps %d\n", room, n, kRegions);
        n = kRegions;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t* r = bytes + kHeaderSize + kRecordSize * i;
        cRegion g;
        g.volume = MemberVolume(member, size, ByteLoad::LE32(r + 12), &g.volumeSize);
        if (g.volume == nullptr) {
            HwDebugPrint("[RoomAreaMap] rma of room %03x: region %u has no whole volume; left out\n", room, i);
            // Kept regions close up, so an index in the map can differ from the one in the member.
            continue;
        }
        g.room = static_cast<std::int32_t>(ByteLoad::LE32(r + 4));
        g.flags = ByteLoad::LE32(r + 8);
        regions_[count_++] = g;
    }
    return count_;
}

int RoomAreaMap::BestPriorityAt(const D3DXVECTOR3& p) const
{
    int best = kNoPriority;
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        // The volume test comes last and runs only for a region that would raise the result.
        if (!g.IsStall() && g.Priority() > best && g.Contains(p))
            best = g.Priority();
    }
    return best;
}

bool RoomAreaMap::RoomHoldsAt(int room, const D3DXVECTOR3& p, int min) const
{
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        if (!g.IsStall() && g.room == room && g.Priority() >= min && g.Contains(p))
            return true;
    }
    return false;
}

int RoomAreaMap::OtherRoomAt(int room, const D3DXVECTOR3& p, int min) const
{
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        if (!g.IsStall() && g.room != room && g.Priority() >= min && g.Contains(p))
            return g.room;
    }
    return -1;
}

// Priority plays no part here. isLoaded must not be null; it is asked only about stall regions
// that hold the point.
int RoomAreaMap::StallRoomAt(const D3DXVECTOR3& p, int (*isLoaded)(int room)) const
{
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        if (g.IsStall() && g.Contains(p) && isLoaded(g.room) == 0)
            return g.room;
    }
    return -1;
}
