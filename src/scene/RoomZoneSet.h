#pragma once
// The rooms' fall-out zones: boxes in which a fall restarts the player at
// the zone's restart point. The zones are a room pack member of this
// project's own ("foz"), since the game's own zone data is not known:
//
//   offset 0   "foz" and a zero byte
//          4   u32 version (1)
//          8   u32 zone count (at most kMaxZones)
//         12   u32 record size (36)
//         16   records, little-endian:
//              +0 s32 zone key, +4 3 x f32 box minimum, +16 3 x f32 box
//              maximum, +28 s32 restart point (-1 none), +32 u32 flags
//              (bit 0: the zone starts disabled)
//
// A box whose minimum lies above its maximum on an axis holds no point.
// The member is outside input: a bad one binds nothing (the reason goes to
// the debug sink). The disable bits are the set's own, changed by
// EnableZone and DisableZone; FallOutZoneTable's rows of the room decide
// which zones are tested and where a fall restarts. Game task.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

struct cFallOutZone {
    std::int32_t key = 0;
    D3DXVECTOR3 min{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 max{0.0f, 0.0f, 0.0f};
    std::int32_t restartPoint = -1;
    std::uint32_t flags = 0;
};

// A zone row: the zone is tested only while its flags hold. An override
// row: while its flags hold a fall there restarts at its point. Lists end
// with key -1.
struct cFallOutZoneRow {
    std::int32_t key;
    std::int32_t needFlag;
    std::int32_t notFlag;
};
struct cFallOutRestartRow {
    std::int32_t key;
    std::int32_t needFlag;
    std::int32_t notFlag;
    std::int32_t restartPoint;
};
struct cFallOutZoneTableRow {
    std::int32_t room; // -1 ends the table
    const cFallOutZoneRow* zones;
    const cFallOutRestartRow* restarts;
};

class cFallOutZoneSet {
public:
    static constexpr char kExtension[] = "foz";
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kRecordSize = 36;
    static constexpr std::uint32_t kStartsDisabled = 0x1;
    static constexpr int kMaxZones = 128;

    // 1 when the member is sound; 0 (and nothing bound) otherwise.
    int Bind(const void* data, std::size_t size);
    int Count() const { return static_cast<int>(count_); }
    // Zone i; 0 for an index past the zones.
    int At(int i, cFallOutZone* out) const;
    // The disable bits of every zone of the key.
    void SetDisabled(int key, int disabled);
    int IsDisabled(int i) const;
    // The first zone, enabled and tested under the rows, holding the point:
    // its index, or -1.
    int FindAt(const D3DXVECTOR3& point, const cFallOutZoneRow* rows) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint8_t disabled_[kMaxZones] = {};
};

namespace FallOutZoneTable {
// The rows of a room (null: none, every zone tested unless disabled).
const cFallOutZoneTableRow* Find(int room);
// Replaces the table (null: the built-in one). Tests.
void Set(const cFallOutZoneTableRow* rows);
} // namespace FallOutZoneTable

struct cRestartPoint;

namespace RoomZoneSet {
constexpr int kRooms = 4;
void Reset();
// 1 when the member is sound and a slot was free.
int Attach(int room, const void* data, std::size_t size);
void Detach(int room);
// The disable bit of the room's zones with that key (room -1: current).
void DisableZone(int key, int room);
void EnableZone(int key, int room);
// 1 when the room has a zone of the key and none of them is disabled.
int IsZoneEnabled(int key, int room);
// A fall at the point: when an enabled, tested zone of the room holds it,
// its restart point (or the override of the table's rows) is looked up in
// the room's restart points; 1 with the point's record, else 0.
int FindFallRestart(const D3DXVECTOR3& point, int room, std::int32_t* zoneKey, cRestartPoint* out);
} // namespace RoomZoneSet
