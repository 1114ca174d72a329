/*
 * Works out where a restart point of a room lies and hands that pose to the checkpoint code.
 * Attach binds a room's data block to a slot; the three Room calls look a point up by number and
 * room, turn it into a cCheckpointPoint through PoseOf, and then copy it out, store it or write it
 * as a record. The slots keep a pointer into the attached data, so that block must stay in place
 * until Detach or Reset.
 */
#include "scene/RestartPoints.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjSet.h"
#include "obj/cObj.h"
#include "model/node/cModelNode.h"
#include "scene/Checkpoint.h"
#include "scene/CheckpointPoint.h"
#include "scene/SceneManager.h"

#include <cstring>

namespace {

using ByteLoad::LE32;
using ByteLoad::LEF32;

constexpr int kCurrentRoom = -1;
constexpr int kCurrentArea = -2;

std::int32_t S32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(LE32(p));
}

D3DXVECTOR3 Vec3(const std::uint8_t* p)
{
    return {LEF32(p), LEF32(p + 4), LEF32(p + 8)};
}

int ResolveRoom(int room)
{
    return room == kCurrentRoom || room == kCurrentArea ? SceneManager::GetRoomId() : room;
}

struct cRoomPoints {
    // -1 marks a free slot.
    int room = -1;
    cRestartPointSet set;
};
cRoomPoints gRooms[RestartPoints::kRooms];

D3DXMATRIX Rotation(const D3DXVECTOR3& angles)
{
    D3DXMATRIX m;
    // PoseOf turns a matrix back into angles with the same ZYX order; the two must agree.
    MatrixRotationEuler(&m, angles, EULER_ZYX);
    return m;
}

// The point's local matrix (rotation, then its position).
D3DXMATRIX Local(const cRestartPoint& p)
{
    D3DXMATRIX m = Rotation(p.rotation);
    m._41 = p.position.x;
    m._42 = p.position.y;
    m._43 = p.position.z;
    return m;
}

// The point as the checkpoint block keeps it: its pose on its object's
// bone while that exists, else its own; an object's ids kept for a later
// restore.
cCheckpointPoint PoseOf(const cRestartPoint& p, int room)
{
    D3DXMATRIX world = Local(p);
    if (p.objectId != 0) {
        cObj* object = ObjSetFindObj(p.objectId, p.entry, room);
        const cModelNode* node = object == nullptr ? nullptr
                                 : p.bone < 0      ? &object->Root()
                                                   : object->GetBone(p.bone);
        // The local matrix stands on the left: the point is turned and placed in the bone's space
        // first, then carried into the world by the bone.
        if (node != nullptr)
            D3DXMatrixMultiply(&world, &world, &node->world);
    }
    D3DXVECTOR3 angles;
    D3DXMATRIX rotation = world;
    // The translation is taken out so that the stored matrix only turns; the position is read from
    // world instead.
    rotation._41 = rotation._42 = rotation._43 = 0.0f;
    MatrixToEuler(&angles, rotation, EULER_ZYX);
    const D3DXVECTOR4 position(world._41, world._42, world._43, 1.0f);
    const D3DXVECTOR4 direction(angles.x, angles.y, angles.z, 1.0f);
    cCheckpointPoint c = cCheckpointPoint::Make(&position, &direction, &rotation);
    // Filled in even when the object was not found, so the link is kept although the pose came
    // from the point alone.
    if (p.objectId != 0) {
        c.local = Local(p);
        c.attachId = static_cast<std::int32_t>(p.objectId);
        c.attachEntry = p.entry;
        c.attachBone = p.bone;
    }
    return c;
}

int Prepare(int point, int room, cCheckpointPoint* out)
{
    room = ResolveRoom(room);
    cRestartPoint p;
    if (!RestartPoints::Find(point, room, &p)) {
        HwDebugPrint("[RestartPoints] room %03x has no restart point %d", room & 0xfff, point);
        return 0;
    }
    *out = PoseOf(p, room);
    return 1;
}

} // namespace

int cRestartPointSet::Bind(const void* data, std::size_t size)
{
    // Cleared first, so a refused block leaves an empty set instead of the previous one.
    data_ = nullptr;
    count_ = 0;
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p == nullptr || size < kHeaderSize || std::memcmp(p, "rsp", 4) != 0) {
        HwDebugPrint("[RestartPoints] not a restart point member (%zu bytes)", size);
        return 0;
    }
    const std::uint32_t version = LE32(p + 4), count = LE32(p + 8), recordSize = LE32(p + 12);
    if (version != kVersion || recordSize != kRecordSize) {
        HwDebugPrint("[RestartPoints] version %u with %u-byte records: not read", version, recordSize);
        return 0;
    }
    // Dividing the space left avoids a product that a huge count could overflow.
    if (count > (size - kHeaderSize) / kRecordSize) {
        HwDebugPrint("[RestartPoints] %u records past the member's %zu bytes", count, size);
        return 0;
    }
    data_ = p;
    count_ = count;
    return 1;
}

int cRestartPointSet::At(int i, cRestartPoint* out) const
{
    if (i < 0 || static_cast<std::uint32_t>(i) >= count_)
        return 0;
    // Position fills bytes 8 to 19 of a record and rotation 20 to 31, three floats each, so the
    // object id follows at 32.
    const std::uint8_t* r = data_ + kHeaderSize + static_cast<std::size_t>(i) * kRecordSize;
    out->number = S32(r);
    out->room = S32(r + 4);
    out->position = Vec3(r + 8);
    out->rotation = Vec3(r + 20);
    out->objectId = LE32(r + 32);
    out->entry = S32(r + 36);
    out->bone = S32(r + 40);
    return 1;
}

int cRestartPointSet::Find(int number, int room, cRestartPoint* out) const
{
    cRestartPoint p;
    // At returns 0 past the last record, which ends the loop. The first match wins, and out is
    // untouched when there is none.
    for (int i = 0; At(i, &p); ++i)
        if (p.number == number && p.room == room) {
            *out = p;
            return 1;
        }
    return 0;
}

namespace RestartPoints {

void Reset()
{
    for (cRoomPoints& r : gRooms)
        r = cRoomPoints{};
}

int Attach(int room, const void* data, std::size_t size)
{
    for (cRoomPoints& r : gRooms) {
        // A room attached twice gets a second slot; Find then prefers the lower one, and Detach
        // clears both.
        if (r.room != -1)
            continue;
        if (!r.set.Bind(data, size)) {
            HwDebugPrint("[RestartPoints] room %03x: its restart points are not used", room & 0xfff);
            return 0;
        }
        // Set after Bind has succeeded, so a refused block leaves the slot free.
        r.room = room;
        return 1;
    }
    HwDebugPrint("[RestartPoints] room %03x: no slot for its restart points", room & 0xfff);
    return 0;
}

void Detach(int room)
{
    for (cRoomPoints& r : gRooms)
        if (r.room != -1 && r.room == room)
            r = cRoomPoints{};
}

int Find(int point, int room, cRestartPoint* out)
{
    // Goes through the sets of all slots, since the room is compared with each record's own and
    // not with the slot's. The values -1 and -2 are not resolved here; Prepare does that
    // beforehand.
    for (const cRoomPoints& r : gRooms)
        if (r.room != -1 && r.set.Find(point, room, out))
            return 1;
    return 0;
}

} // namespace RestartPoints

int RoomGetCheckpoint(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* matrix, int point, int room)
{
    cCheckpointPoint c;
    if (!Prepare(point, room, &c))
        return 0;
    // Null outputs are skipped, and nothing is written when the point is not found.
    if (position != nullptr)
        *position = c.position;
    if (angles != nullptr)
        *angles = c.direction;
    if (matrix != nullptr)
        *matrix = c.rotation;
    return 1;
}

int RoomSelectCheckpoint(int point, int room)
{
    cCheckpointPoint c;
    // A point on an object is posed at the moment of this call, so a moving object can give
    // another result later.
    if (!Prepare(point, room, &c))
        return 0;
    c.Store();
    return 1;
}

int RoomSaveCheckpoint(int point, int room)
{
    cCheckpointPoint c;
    if (!Prepare(point, room, &c))
        return 0;
    WriteCheckpointRecord(&c);
    return 1;
}
