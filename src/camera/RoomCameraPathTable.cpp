/*
 * Keeps a fixed pool of motion slots, filled from a room pack's motions and searched in order by
 * room and member index. A slot is free while its room is -1, so releasing one means resetting it
 * to a default record. Pointers from Find aim into the pool and hold only until the slot is
 * released.
 */
#include "camera/RoomCameraPathTable.h"

#include "model/MotQuery.h"
#include "obj/RoomContext.h"

namespace {

constexpr int kPathBone = 1;

RoomCameraPath gPaths[RoomCameraPathTable::kEntries];

} // namespace

float RoomCameraPath::GetFrameCount() const
{
    return motion.IsValid() ? static_cast<float>(MotFrameCount(motion)) : 0.0f;
}

void RoomCameraPath::GetPoint(D3DXVECTOR3* out, float frame) const
{
    *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    if (!motion.IsValid())
        return;
    if (MotFindBonePosition(out, motion, frame, kPathBone) == 0)
        MotGetBonePosition(out, motion, frame, MotLayout::kRootBone);
}

void RoomCameraPath::GetEndPoint(D3DXVECTOR3* out) const
{
    // Frames count from 0, so a motion of 30 frames ends at 29. Without data this asks for frame
    // -1, which GetPoint never uses.
    GetPoint(out, GetFrameCount() - 1.0f);
}

namespace RoomCameraPathTable {

void Init()
{
    Clear();
}

void Clear()
{
    for (RoomCameraPath& p : gPaths)
        p = RoomCameraPath{};
}

void LoadRoom(const cRoomContext& room)
{
    if (room.roomId == kNoPathRoom)
        return;
    for (int i = 0;; ++i) {
        const int member = room.pack.IndexByExt("mot", i);
        if (member < 0)
            return;
        const MotFile motion = MotFile::Make(room.pack.GetData(member), room.pack.GetSize(member));
        // A refused motion is no path; the indices of the others stay.
        if (!motion.IsValid())
            continue;
        // The first free slot is taken; with all 64 in use the motion is not stored.
        for (RoomCameraPath& p : gPaths)
            if (p.room == -1) {
                p.motion = motion;
                p.member = i;
                p.room = room.roomId;
                break;
            }
    }
}

void ReleaseRoom(int room)
{
    for (RoomCameraPath& p : gPaths)
        if (p.room == room)
            p = RoomCameraPath{};
}

const RoomCameraPath* Find(int room, int index)
{
    // The -1 test keeps Find(-1, 0) from matching a free slot, whose member is also 0.
    for (const RoomCameraPath& p : gPaths)
        if (p.room != -1 && p.room == room && p.member == index)
            return &p;
    return nullptr;
}

int CountUsed()
{
    int n = 0;
    for (const RoomCameraPath& p : gPaths)
        n += p.room != -1 ? 1 : 0;
    return n;
}

} // namespace RoomCameraPathTable
