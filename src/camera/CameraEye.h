#pragma once
// The current camera's eye as the near-camera fades read it.

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"

namespace CameraEye {

// The distance squared that stands for "no camera": far from everything.
constexpr float kNoCamera = 1.0e30f;

// The squared distance from the eye to the point; kNoCamera without a camera.
inline float DistanceSq(const D3DXVECTOR4& at)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    return camera != nullptr ? Hw::DistanceSq(camera->View().GetEye(), at) : kNoCamera;
}

// The same to the bone's world place.
inline float DistanceSq(const cModelNode& bone)
{
    return DistanceSq(D3DXVECTOR4(bone.world._41, bone.world._42, bone.world._43, 1.0f));
}

} // namespace CameraEye
