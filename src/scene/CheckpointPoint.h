#pragma once
// The checkpoint point record: the first 176 bytes of the progress record's
// checkpoint block, copied as one unit. Read and written with memcpy, as the
// block keeps it as bytes.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cCheckpointPoint {
    D3DXVECTOR4 position;
    // Euler angles; y is the yaw.
    D3DXVECTOR4 direction;
    D3DXMATRIX rotation;
    // Relative to the attach bone.
    D3DXMATRIX local;
    // 0: the point is not attached.
    std::int32_t attachId;
    std::int32_t attachEntry;
    std::int32_t attachBone;
    std::int32_t reserved;

    // The record as the block holds it.
    static cCheckpointPoint Load();
    void Store() const;
    // Position and direction (w 1 for null ones) and the matrix (identity
    // for null); everything else zero.
    static cCheckpointPoint Make(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
};
static_assert(sizeof(cCheckpointPoint) == 176);
