#pragma once
// The move record of a game object: the displacement and frame offset the
// move phase applies.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObjMove {
public:
    cObjMove() { Init(); }
    void Init()
    {
        displacement = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        offset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        flags = 0;
    }
    void CopyFrom(const cObjMove& other)
    {
        displacement = other.displacement;
        offset = other.offset;
        flags = other.flags;
    }

    D3DXVECTOR4 displacement;
    // Subtracted from the owner's frame move delta.
    D3DXVECTOR4 offset;
    std::uint32_t flags;
};
