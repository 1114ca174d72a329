/*
 * Copies the checkpoint point between the progress record's bytes and a typed value; changes to a
 * loaded value reach the record through Store.
 */
#include "scene/CheckpointPoint.h"

#include "state/GameProgress.h"

#include <cstring>

// Load and Store copy the struct's size, which must match the block's byte array.
static_assert(sizeof(cCheckpointPoint) == sizeof(cCheckpointBlock::point));

cCheckpointPoint cCheckpointPoint::Load()
{
    cCheckpointPoint p;
    std::memcpy(&p, gGameProgress.checkpoint.point, sizeof p);
    return p;
}

void cCheckpointPoint::Store() const
{
    std::memcpy(gGameProgress.checkpoint.point, this, sizeof *this);
}

cCheckpointPoint cCheckpointPoint::Make(const D3DXVECTOR4* position, const D3DXVECTOR4* direction,
                                        const D3DXMATRIX* matrix)
{
    cCheckpointPoint p;
    // Leaves attachId 0, so GetRespawnPoint uses the pose directly.
    std::memset(&p, 0, sizeof p);
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    p.position = position != nullptr ? *position : origin;
    p.direction = direction != nullptr ? *direction : origin;
    if (matrix != nullptr)
        p.rotation = *matrix;
    else
        D3DXMatrixIdentity(&p.rotation);
    return p;
}
