#pragma once
// One room's area map: the regions of space that belong to the sub-rooms,
// read from the room pack's "rma" member (little-endian):
//
//   +8  u32 region count        +16  16-byte region records:
//                                     +4  s32 room of the region
//                                     +8  u32 flags (bit 28 stall region,
//                                         bit 30 priority +1, else bit 29
//                                         priority -1, else priority 0)
//                                     +12 u32 offset of its trigger volume
//
// Set checks every record and its volume against the member's size and
// keeps the regions that hold together (at most 64); the others are left
// out with a message. A map owns nothing: it points into the member, which
// lives as long as the room is loaded.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class RoomAreaMap {
public:
    static constexpr int kRegions = 64;
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kRecordSize = 16;
    static constexpr std::uint32_t kStall = 1u << 28;
    static constexpr std::uint32_t kPriorityDown = 1u << 29;
    static constexpr std::uint32_t kPriorityUp = 1u << 30;
    static constexpr int kNoPriority = -256;

    struct cRegion {
        const void* volume;
        std::size_t volumeSize; // bytes from the volume to the member's end
        int room;
        std::uint32_t flags;
        int Priority() const;
        bool IsStall() const { return (flags & kStall) != 0; }
        bool Contains(const D3DXVECTOR3& p) const;
    };

    // Empties the map and takes the member for the room; the number of
    // regions kept.
    int Set(const void* member, std::size_t size, int room);
    void Clear();
    bool IsInUse() const { return room_ != -1; }
    int GetRoom() const { return room_; }
    int GetCount() const { return count_; }
    const cRegion& Region(int i) const { return regions_[i]; }

    // The best priority of the non-stall regions holding p, or kNoPriority.
    int BestPriorityAt(const D3DXVECTOR3& p) const;
    // A non-stall region of the room holds p at a priority of at least min.
    bool RoomHoldsAt(int room, const D3DXVECTOR3& p, int min) const;
    // The room of the first non-stall region of another room than `room`
    // holding p at a priority of at least min, or -1.
    int OtherRoomAt(int room, const D3DXVECTOR3& p, int min) const;
    // The room of the first stall region holding p whose room the test
    // says is not loaded, or -1.
    int StallRoomAt(const D3DXVECTOR3& p, int (*isLoaded)(int room)) const;

private:
    cRegion regions_[kRegions] = {};
    const void* member_ = nullptr;
    int count_ = 0;
    int room_ = -1;
};
