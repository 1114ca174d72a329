#pragma once
// Camera manager. Stand-in: it holds no cameras, so there is never a current
// camera.

class cCamera {
public:
    virtual ~cCamera() = default;
    // Called at shut-down on the current camera.
    virtual void Release() = 0;
};

// What the motion blur reads (render/ScreenQuad.h).
struct cMotionBlurMatrices;

namespace CameraManager {
int Init();
cCamera* GetCurrentCamera();
// The current camera's matrices; null without a current camera.
const cMotionBlurMatrices* GetMotionBlurMatrices();
} // namespace CameraManager
