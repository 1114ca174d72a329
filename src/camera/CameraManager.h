#pragma once
// Camera manager. Stand-in: it holds no cameras, so there is never a current
// camera.

class cCamera {
public:
    virtual ~cCamera() = default;
    // Called at shut-down on the current camera.
    virtual void Release() = 0;
};

namespace CameraManager {
int Init();
cCamera* GetCurrentCamera();
} // namespace CameraManager
