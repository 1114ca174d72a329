#include "camera/CameraManager.h"

void cCamera::SetMotionCamera(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float roll,
                              float fovy, void* object, float value)
{
    mMotionRequest = {eye, target, up, roll, fovy, object, value};
    mMotionRequested = true;
}

namespace CameraManager {
namespace {
cCamera gCameras[kCameraCount];
int gCurrent = -1;
} // namespace

int Init()
{
    for (cCamera& camera : gCameras) {
        camera = cCamera();
        camera.View().Reset();
    }
    gCurrent = -1;
    return 1;
}

cCamera* GetCamera(int n)
{
    return n >= 0 && n < kCameraCount ? &gCameras[n] : nullptr;
}

cCamera* GetCurrentCamera()
{
    return GetCamera(gCurrent);
}

void SetCurrentCamera(int n)
{
    gCurrent = n >= 0 && n < kCameraCount ? n : -1;
}

const cMotionBlurMatrices* GetMotionBlurMatrices()
{
    return nullptr;
}

} // namespace CameraManager
