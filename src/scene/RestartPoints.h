#pragma once
// The rooms' restart points: where a continue puts the player back after a
// room script recorded the point. The points are a room pack member of this
// project's own ("rsp"), in the pack of the room whose script names them:
//
//   offset 0   "rsp" and a zero byte
//          4   u32 version (1)
//          8   u32 record count
//         12   u32 record size (44)
//         16   records, little-endian:
//              +0 s32 number, +4 s32 room (the script's room id),
//              +8 3 x f32 position, +20 3 x f32 rotation (Euler angles,
//              order 5), +32 u32 object id (0: the point stands on its own),
//              +36 s32 placement entry, +40 s32 bone id (-1: the root)
//
// With an object id the position and rotation are relative to that bone of
// the placement's live object; while it does not exist the point's own
// values answer. The member is outside input: a bad one binds nothing (the
// reason goes to the debug sink). The room start hands each loaded room's
// member over (RestartPoints::Attach), its release takes it back. Game task.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

struct cRestartPoint {
    std::int32_t number = 0;
    std::int32_t room = 0;
    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 rotation{0.0f, 0.0f, 0.0f};
    std::uint32_t objectId = 0;
    std::int32_t entry = 0;
    std::int32_t bone = -1;
};

class cRestartPointSet {
public:
    static constexpr char kExtension[] = "rsp";
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kRecordSize = 44;

    // 1 when the member is sound; 0 (and nothing bound) otherwise.
    int Bind(const void* data, std::size_t size);
    int Count() const { return static_cast<int>(count_); }
    // Record i; 0 for an index past the records.
    int At(int i, cRestartPoint* out) const;
    // The first record of that number and room; 0 when there is none.
    int Find(int number, int room, cRestartPoint* out) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::uint32_t count_ = 0;
};

namespace RestartPoints {
constexpr int kRooms = 4;
// Every room's member forgotten (scene start).
void Reset();
// 1 when the room's member is sound and a slot was free.
int Attach(int room, const void* data, std::size_t size);
void Detach(int room);
// The point of that number named by the room, from the members attached.
int Find(int point, int room, cRestartPoint* out);
} // namespace RestartPoints

// The point's pose now: its own, or on its object's bone. 0 when the room
// (-1: the current area room) has no such point.
int RoomGetCheckpoint(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* matrix, int point, int room);
// The point becomes the progress record's checkpoint without a save.
int RoomSelectCheckpoint(int point, int room);
// The same, then the progress record is copied into the continue record and
// the continue save starts. 0 (nothing written) without the point.
int RoomSaveCheckpoint(int point, int room);
// The later rooms' names of the two (beside the fall-out zones' set).
namespace RoomZoneSet {
inline int SaveRestartPoint(int point, int room)
{
    return RoomSaveCheckpoint(point, room);
}
inline int GetRestartPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* matrix, int point, int room)
{
    return RoomGetCheckpoint(position, angles, matrix, point, room);
}
} // namespace RoomZoneSet
