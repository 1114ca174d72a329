#pragma once
// The current camera's eye and the unit direction to its look-at point
// (four components, w 0); false (eye at the origin, looking along +z)
// without a camera.

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

inline bool EspCameraLook(D3DXVECTOR4* eye, D3DXVECTOR4* dir)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr) {
        *eye = D3DXVECTOR4(0, 0, 0, 1);
        *dir = D3DXVECTOR4(0, 0, 1, 0);
        return false;
    }
    *eye = camera->View().GetEye();
    const D3DXVECTOR4& t = camera->View().GetTarget();
    D3DXVECTOR4 d(t.x - eye->x, t.y - eye->y, t.z - eye->z, t.w - eye->w);
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    *dir = l > 0.0f ? d * (1.0f / l) : D3DXVECTOR4(0, 0, 1, 0);
    return true;
}
