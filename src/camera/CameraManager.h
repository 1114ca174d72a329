#pragma once
// Camera manager. Stand-in: thirteen cameras with their view, field of view,
// near and far distances, projection, view frustum and a motion-camera
// request; 0 is the main game camera, 3 the camera of ordering tables 107 and
// 108, 6 the mirror camera, 7 to 12 the cube-map face cameras. No camera is
// current until one is chosen, and nothing here moves a camera yet.

#include "camera/cFrustum.h"
#include "hw/math/cCameraView.h"
#include "platform/math/D3DXMath.h"

// A motion's camera request, applied by the camera in its own update.
struct cMotionCameraRequest {
    D3DXVECTOR4 eye{0, 0, 0, 1};
    D3DXVECTOR4 target{0, 0, 1, 1};
    D3DXVECTOR4 up{0, 1, 0, 1};
    float roll = 0.0f;
    float fovy = 0.0f;
    void* object = nullptr;
    float value = 0.0f;
};

class cCamera {
public:
    virtual ~cCamera() = default;
    // Called at shut-down on the current camera.
    virtual void Release() {}

    Hw::cCameraView& View() { return mView; }
    const Hw::cCameraView& View() const { return mView; }

    // Vertical field of view in radians.
    float GetFovy() const { return mFovy; }
    void SetFovy(float fovy) { mFovy = fovy; }
    float GetNear() const { return mNear; }
    float GetFar() const { return mFar; }
    void SetNearFar(float nearDistance, float farDistance)
    {
        mNear = nearDistance;
        mFar = farDistance;
    }

    // The screen's width over its height.
    static constexpr float kAspect = 1280.0f / 720.0f;
    void SetAspect(float aspect) { mAspect = aspect; }
    float GetAspect() const { return mAspect; }
    // Recomputes the projection and view-projection from the view matrix
    // and the lens.
    void UpdateMatrices();
    const D3DXMATRIX& GetProjection() const { return mProjection; }
    const D3DXMATRIX& GetViewProjection() const { return mViewProjection; }
    // Places the camera (eye, target, up), builds its view matrix, then
    // UpdateMatrices and RebuildFrustum.
    void LookAt(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up);
    // The frustum from eye, target, up, far, near and field of view.
    void RebuildFrustum();
    // Nonzero when the sphere can be seen.
    int TestSphere(const D3DXVECTOR3& centre, float radius) const { return mFrustum.TestSphere(centre, radius); }

    // Stores the seven values as the motion-camera request and sets the
    // request flag.
    void SetMotionCamera(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float roll,
                         float fovy, void* object, float value);
    bool HasMotionRequest() const { return mMotionRequested; }
    const cMotionCameraRequest& GetMotionRequest() const { return mMotionRequest; }
    void ClearMotionRequest() { mMotionRequested = false; }

private:
    Hw::cCameraView mView;
    float mFovy = 0.7853982f;
    float mNear = 0.1f;
    float mFar = 1000.0f;
    float mAspect = kAspect;
    D3DXMATRIX mProjection{};
    D3DXMATRIX mViewProjection{};
    cFrustum mFrustum;
    cMotionCameraRequest mMotionRequest;
    bool mMotionRequested = false;
};

// What the motion blur reads (render/ScreenQuad.h).
struct cMotionBlurMatrices;

namespace CameraManager {
constexpr int kCameraCount = 13;
int Init();
// Camera n, 0 to 12; null outside.
cCamera* GetCamera(int n);
// The camera in use for drawing this frame; null until one is chosen.
cCamera* GetCurrentCamera();
// n outside 0 to 12 leaves no current camera.
void SetCurrentCamera(int n);
// The current camera's matrices; null without a current camera.
const cMotionBlurMatrices* GetMotionBlurMatrices();
} // namespace CameraManager
