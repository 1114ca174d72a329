#pragma once
// One room's presence volumes: the regions of space that belong to the
// sub-rooms, read from the room pack's "rma" member (little-endian):
//
//   +8  s32 region count (below 1: none)
//   +16 16-byte region records:
//         +4  s32 room of the region
//         +8  u32 flags (bit 28 exclusive, bit 30 priority +1, else bit 29
//             priority -1, else priority 0)
//         +12 u32 offset of its trigger volume
//
// Bind checks every record and its volume against the member's size and
// keeps the regions that hold together (at most 64); the others are left
// out with a message. A set owns nothing: it points into the member, which
// lives as long as the room is loaded. The stage room state keeps four.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class RoomVolumeSet {
public:
    static constexpr int kRegions = 64;
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kRecordSize = 16;
    static constexpr std::uint32_t kExclusive = 1u << 28;
    static constexpr std::uint32_t kPriorityDown = 1u << 29;
    static constexpr std::uint32_t kPriorityUp = 1u << 30;
    static constexpr int kNoPriority = -256;

    struct cRegion {
        const void* volume;
        std::size_t volumeSize; // bytes from the volume to the member's end
        int room;
        std::uint32_t flags;
        int Priority() const;
        bool IsExclusive() const { return (flags & kExclusive) != 0; }
        bool Contains(const D3DXVECTOR3& p) const;
    };

    // Empties the set and takes the member for the room; the number of
    // regions kept.
    int Bind(const void* member, std::size_t size, int room);
    // Every slot empty, no member, room -1.
    void Clear();
    void Release() { Clear(); }
    bool InUse() const { return room_ != -1; }
    int Room() const { return room_; }
    int GetCount() const { return count_; }
    const cRegion& Region(int i) const { return regions_[i]; }

    // The best priority of the non-exclusive regions holding p, or
    // kNoPriority.
    int MaxPriorityAt(const D3DXVECTOR3& p) const;
    // A non-exclusive region of the room holds p at a priority of at least
    // min.
    bool RoomHoldsPoint(const D3DXVECTOR3& p, int room, int min) const;
    // The room of the first non-exclusive region of another room than
    // `room` holding p at a priority of at least min, or -1.
    int OtherRoomAt(const D3DXVECTOR3& p, int room, int min) const;
    // The room of the first exclusive region holding p whose room the
    // stage does not hold (stageHasRoom 0), or -1.
    int ForeignExclusiveRoom(const D3DXVECTOR3& p, int (*stageHasRoom)(int room)) const;
    bool InForeignExclusive(const D3DXVECTOR3& p, int (*stageHasRoom)(int room)) const
    {
        return ForeignExclusiveRoom(p, stageHasRoom) != -1;
    }

private:
    cRegion regions_[kRegions] = {};
    const void* member_ = nullptr;
    int count_ = 0;
    int room_ = -1;
};
