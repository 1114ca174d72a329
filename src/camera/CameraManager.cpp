#include "camera/CameraManager.h"

#include "hw/math/HwMatrix.h"

namespace {
D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }
} // namespace

void cCamera::UpdateMatrices()
{
    MatrixPerspectiveFov(&mProjection, mFovy, mAspect, mNear, mFar);
    D3DXMatrixMultiply(&mViewProjection, &mView.GetViewMatrix(), &mProjection);
}

void cCamera::LookAt(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
{
    mView.Set(eye, target, up);
    mView.BuildViewMatrix();
    mView.UpdateInverse();
    UpdateMatrices();
    RebuildFrustum();
}

void cCamera::RebuildFrustum()
{
    mFrustum.Rebuild(Xyz(mView.GetEye()), Xyz(mView.GetTarget()), Xyz(mView.GetUp()), mFar, mNear, mFovy, mAspect);
}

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
        camera.View().BuildViewMatrix();
        camera.View().UpdateInverse();
        camera.UpdateMatrices();
        camera.RebuildFrustum();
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
