/*
 * Reads a room's region records into a fixed array and answers which sub-room a point belongs to.
 * Bind empties the set, clamps the record count to the member and to the array, and stores each
 * region whose volume resolves. The point queries then walk the stored regions in order, testing
 * flags, room and priority before the volume. Exclusive and non-exclusive regions are answered by
 * separate queries, so a region never counts in both.
 */
#include "sound/area/RoomVolumeSet.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/debug/HwDebug.h"
#include "state/MemberVolume.h"

int RoomVolumeSet::cRegion::Priority() const
{
    if ((flags & kPriorityUp) != 0)
        return 1;
    return (flags & kPriorityDown) != 0 ? -1 : 0;
}

bool RoomVolumeSet::cRegion::Contains(const D3DXVECTOR3& p) const
{
    return TriggerVolume::ContainsPoint(volume, volumeSize, p) != 0;
}

void RoomVolumeSet::Clear()
{
    for (int i = 0; i < count_; ++i)
        regions_[i] = cRegion{};
    member_ = nullptr;
    count_ = 0;
    room_ = -1;
}

int RoomVolumeSet::Bind(const void* member, std::size_t size, int room)
{
    Clear();
    // The room is recorded before the checks, so a member that is too small or holds no regions
    // still leaves InUse true with a count of 0.
    room_ = room;
    member_ = member;
    const auto* bytes = static_cast<const std::uint8_t*>(member);
    if (bytes == nullptr || size < kHeaderSize) {
        HwDebugPrint("[RoomVolumeSet] rma member of room %03x too small (%zu bytes)\n", room, size);
        return 0;
    }
    // The count is signed: below 1 the member has no volumes.
    const auto stored = static_cast<std::int32_t>(ByteLoad::LE32(bytes + 8));
    if (stored <= 0)
        return 0;
    auto n = static_cast<std::uint32_t>(stored);
    // Whole records behind the header: a 70-byte member gives (70 - 16) / 16 = 3. The size test
    // above keeps the subtraction from wrapping.
    const std::size_t fit = (size - kHeaderSize) / kRecordSize;
    if (n > fit) {
        HwDebugPrint("[RoomVolumeSet] rma of room %03x: %u regions, only %zu fit its %zu bytes\n", room, n, fit, size);
        n = static_cast<std::uint32_t>(fit);
    }
    if (n > kRegions) {
        HwDebugPrint("[RoomVolumeSet] rma of room %03x: %u regions, the set keeps %d\n", room, n, kRegions);
        n = kRegions;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t* r = bytes + kHeaderSize + kRecordSize * i;
        cRegion g;
        g.volume = MemberVolume(member, size, ByteLoad::LE32(r + 12), &g.volumeSize);
        if (g.volume == nullptr) {
            HwDebugPrint("[RoomVolumeSet] rma of room %03x: region %u has no whole volume; left out\n", room, i);
            continue;
        }
        g.room = static_cast<std::int32_t>(ByteLoad::LE32(r + 4));
        g.flags = ByteLoad::LE32(r + 8);
        // Kept regions are packed, so after a skipped record the index in the set is lower than
        // the index in the member.
        regions_[count_++] = g;
    }
    return count_;
}

int RoomVolumeSet::MaxPriorityAt(const D3DXVECTOR3& p) const
{
    int best = kNoPriority;
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        // Only a region that would raise best has its volume tested.
        if (!g.IsExclusive() && g.Priority() > best && g.Contains(p))
            best = g.Priority();
    }
    return best;
}

bool RoomVolumeSet::RoomHoldsPoint(const D3DXVECTOR3& p, int room, int min) const
{
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        if (!g.IsExclusive() && g.room == room && g.Priority() >= min && g.Contains(p))
            return true;
    }
    return false;
}

int RoomVolumeSet::OtherRoomAt(const D3DXVECTOR3& p, int room, int min) const
{
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        // The first match in stored order wins, even if a later region has a higher priority.
        if (!g.IsExclusive() && g.room != room && g.Priority() >= min && g.Contains(p))
            return g.room;
    }
    return -1;
}

int RoomVolumeSet::ForeignExclusiveRoom(const D3DXVECTOR3& p, int (*stageHasRoom)(int room)) const
{
    for (int i = 0; i < count_; ++i) {
        const cRegion& g = regions_[i];
        if (g.IsExclusive() && g.Contains(p) && stageHasRoom(g.room) == 0)
            return g.room;
    }
    return -1;
}
