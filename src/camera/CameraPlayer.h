#pragma once
// What the cameras read of the player: its centre, its position, its yaw
// and its special-movement word. Without a player object it answers false.

#include "platform/math/D3DXMath.h"

struct cCameraPlayerPoint {
    D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    float yaw = 0.0f;
    int specialMovement = 0;
};

// False (out untouched) while no player exists.
bool CameraPlayerPoint(cCameraPlayerPoint* out);
