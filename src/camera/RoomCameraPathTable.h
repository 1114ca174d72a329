#pragma once
// Room camera paths: the "mot" members of a room pack seen as lines through
// the room (the translation curve of one bone, frame by frame), which the
// camera tracks use as rails. The table holds the paths of every loaded
// room from its start to its release; room 0xa80's motions are no paths.
// Game task only.

#include "model/MotFile.h"
#include "platform/math/D3DXMath.h"

struct cRoomContext;

// One path: a motion member of a room pack, or free.
struct RoomCameraPath {
    MotFile motion;
    int member = 0; // index among the pack's "mot" members
    int room = -1;  // -1: free

    // The motion's frame count; 0 without data.
    float GetFrameCount() const;
    // Bone 1's position at the frame, or the root's when the motion has no
    // bone 1; (0, 0, 0) without data.
    void GetPoint(D3DXVECTOR3* out, float frame) const;
    void GetEndPoint(D3DXVECTOR3* out) const;
};

namespace RoomCameraPathTable {

constexpr int kEntries = 64;
constexpr int kNoPathRoom = 0xa80;

void Init();
void Clear();
void LoadRoom(const cRoomContext& room);
void ReleaseRoom(int room);
// The path of the room's index-th "mot" member, or null.
const RoomCameraPath* Find(int room, int index);
int CountUsed();

} // namespace RoomCameraPathTable
