#pragma once
// What the game camera reads of the room scripts: their two state words and
// the turning set piece of one room. Stand-in until those room scripts
// exist: one record, whatever was last stored (tests set it); the set piece
// answers as when its objects are missing until one is stored.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cRoomScriptStateWords {
    std::uint32_t words[2] = {0, 0};
    // The set piece: its centre, its Euler angles and its progress 0..1.
    D3DXVECTOR4 setPiecePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 setPieceAngles{0.0f, 0.0f, 0.0f, 0.0f};
    float setPieceProgress = 1.0f;

    bool Test(int word, std::uint32_t bits) const { return (words[word & 1] & bits) != 0; }
    // The progress t; point and angles out.
    float SetPiece(D3DXVECTOR4* point, D3DXVECTOR4* angles) const
    {
        *point = setPiecePoint;
        *angles = setPieceAngles;
        return setPieceProgress;
    }
};

cRoomScriptStateWords& RoomScriptStateWords();
