#pragma once
// What the object queries read of the player character: whether it stands
// on the ground, the owner of the collision mesh under its feet, its facing
// override and alternative facing, and its bounce request. Stand-in until
// the player character exists: the record keeps what was last set (nothing
// grounded, no mesh), and a bounce request is only recorded.

#include "platform/math/D3DXMath.h"

class cColMeshOwner;

struct cPlayerCore {
    int grounded = 0;
    const cColMeshOwner* groundOwner = nullptr;
    // At 90000 or more the alternative facing is the one that counts.
    float facingOverride = 0.0f;
    float alternativeFacing = 0.0f;
    // The last bounce request and how many were made.
    D3DXVECTOR4 bouncePoint{0.0f, 0.0f, 0.0f, 1.0f};
    int bounceQuiet = 0;
    int bounceRequests = 0;
};

cPlayerCore& PlayerCore();
int PlayerIsGrounded();
void PlayerRequestBounce(const D3DXVECTOR4& point, int quiet);
