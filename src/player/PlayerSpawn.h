#pragma once
// Creating the player and putting it at the room's start: the costume the
// progress record selects, the start point (a saved position, the built-in
// table, or spot 0 of the position jumps), and the room start.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct ObjSpawnInfo;
class pl0000;

// The player body's object id for a costume selection (0x10000 otherwise).
std::uint32_t PlayerBodyId(int selection);
// pl0010, then the body with the record, warped to idle where it stands;
// null when the body is not created.
pl0000* SpawnPlayerObject(const ObjSpawnInfo* spawn);
// The player with a default record (variant 2), in weapon set 2 in room
// 0x5a0 while the progress switch word is set, deactivated under game flag
// word 2 bit 0x100, then the objects 0x61000 and 0x61001.
void SpawnPlayerDefault();
// Its record: variant 2, at the start pose of a chapter entered at a phase
// (the phase's start point), else at the origin.
ObjSpawnInfo DefaultSpawnRecord();
// The current room's start: the yaw stays in the angles, the tilt of
// angles x and z goes into the matrix (sources other than a saved point).
void GetPlayerStartPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* tilt);

struct cRoomStartRecord {
    static constexpr std::uint32_t kSpawnFlag = 0x1;
    std::int32_t roomId;
    std::uint32_t flags;
};
// The player at the room's start point when the record asks for it (not in
// rooms 0 and 0x93): made, or the one already there put there; a point
// from a save gives the camera its saved view back.
void SpawnPlayerAtRoomStart(const cRoomStartRecord& room);
