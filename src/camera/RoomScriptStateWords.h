#pragma once
// What the game camera reads of the room scripts: their two state words and
// the turning set piece of one room. One record, whatever was last stored
// (tests set it); the set piece answers as when its objects are missing
// until one is stored, and from the hook while a room script installs one.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cRoomScriptStateWords {
    std::uint32_t words[2] = {0, 0};
    // The set piece: its centre, its Euler angles and its progress 0..1.
    D3DXVECTOR4 setPiecePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 setPieceAngles{0.0f, 0.0f, 0.0f, 0.0f};
    float setPieceProgress = 1.0f;
    // The running room script's answer (null: the stored one).
    using SetPieceHook = float (*)(D3DXVECTOR4* point, D3DXVECTOR4* angles);
    SetPieceHook setPieceHook = nullptr;

    bool Test(int word, std::uint32_t bits) const { return (words[word & 1] & bits) != 0; }
    // The progress t; point and angles out.
    float SetPiece(D3DXVECTOR4* point, D3DXVECTOR4* angles) const
    {
        *point = setPiecePoint;
        *angles = setPieceAngles;
        return setPieceHook != nullptr ? setPieceHook(point, angles) : setPieceProgress;
    }
};

cRoomScriptStateWords& RoomScriptStateWords();
