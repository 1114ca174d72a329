#pragma once
// Camera manager. Stand-in: it holds no cameras, so there is never a current
// camera.

class cCamera {
public:
    virtual ~cCamera() = default;
    // Called at shut-down on the current camera.
    virtual void Release() = 0;
};

// The previous and the current inverse world-view-projection the motion blur
// reads (16 floats each, row-major).
struct cMotionBlurMatrices {
    float invOldWvp[16];
    float invNewWvp[16];
};

namespace CameraManager {
int Init();
cCamera* GetCurrentCamera();
// The current camera's matrices; null without a current camera.
const cMotionBlurMatrices* GetMotionBlurMatrices();
} // namespace CameraManager
