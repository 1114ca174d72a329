#pragma once
// What the cameras read of the player: its centre, its position, its yaw,
// its root node's world matrix and rotation matrix with its inverse, and its
// special-movement word. Without a player object it answers false.

#include "platform/math/D3DXMath.h"

struct cCameraPlayerPoint {
    D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    float yaw = 0.0f;
    D3DXMATRIX root{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DXMATRIX inverseRotation{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int specialMovement = 0;
};

// False (out untouched) while no player exists.
bool CameraPlayerPoint(cCameraPlayerPoint* out);
