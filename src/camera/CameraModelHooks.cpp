/*
 * Connects the model drawing, the ordering tables and the motion tracks to the cameras. The
 * callbacks ask CameraManager for the camera at each call, so a change of the current camera takes
 * effect without a new install. The mirror update goes the other way: it writes camera 6 from
 * camera 0 and a plane. None of this is connected until InstallCameraModelHooks has run.
 */
#include "camera/CameraModelHooks.h"

#include "camera/CameraManager.h"
#include "model/ModelDrawServices.h"
#include "model/cMirrorPlane.h"
#include "model/cMotionCameraSink.h"
#include "render/OTGManager.h"

namespace {

const cDrawCamera* DrawCamera(int n)
{
    return CameraManager::GetCamera(n);
}

const cDrawCamera* CurrentDrawCamera()
{
    return CameraManager::GetCurrentCamera();
}

// The eye the translucent meshes are sorted from.
bool CurrentEye(D3DXVECTOR3* eye)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // On false the eye is left unwritten, so the caller must test the result before using it.
    if (camera == nullptr)
        return false;
    const D3DXVECTOR4& at = camera->View().GetEye();
    *eye = D3DXVECTOR3(at.x, at.y, at.z);
    return true;
}

// Camera 6 = camera 0 reflected about the plane.
void UpdateMirrorCamera(const cMirrorPlane& plane)
{
    const cCameraBase* main = CameraManager::GetCamera(cMirrorPlane::kMainCamera);
    cCameraBase* mirror = CameraManager::GetCamera(cMirrorPlane::kMirrorCamera);
    const Hw::cCameraView& from = main->View();
    const D3DXVECTOR4 eye = cMirrorPlane::ReflectPoint(from.GetEye(), plane.point, plane.normal);
    const D3DXVECTOR4 target = cMirrorPlane::ReflectPoint(from.GetTarget(), plane.point, plane.normal);
    const D3DXVECTOR4 up = cMirrorPlane::ReflectDirection(from.GetUp(), plane.normal);
    mirror->View().Set(eye, target, up);
    mirror->SetFovy(main->GetFovy());
    const D3DXVECTOR3 e(eye.x, eye.y, eye.z), t(target.x, target.y, target.z), u(up.x, up.y, up.z);
    D3DXMATRIX view, flip;
    D3DXMatrixLookAtRH(&view, &e, &t, &u);
    D3DXMatrixIdentity(&flip);
    // A look-at made from reflected vectors is still a plain rotation, while a mirror image swaps
    // left and right: a point at x = 2 in camera 0's view has its reflection at x = -2 here.
    // Negating view x brings it back to 2; it also reverses the winding of triangles on screen.
    flip._11 = -1.0f;
    D3DXMatrixMultiply(&view, &view, &flip);
    // Eye, target and up cannot express the flip, so the finished matrix is handed over as well.
    mirror->View().SetViewMatrix(view);
    mirror->UpdateProjection();
    mirror->UpdateMatrices();
    mirror->UpdateFrustum();
}

// The camera tracks steer the current camera.
class cCurrentCameraSink final : public cMotionCameraSink {
public:
    float GetFovy() override { return CameraManager::GetCurrentCamera()->GetFovy(); }
    void SetMotionCamera(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float roll,
                         float fovy, const cCameraAttachTarget* object, int bone) override
    {
        CameraManager::GetCurrentCamera()->SetDirectView(eye, target, up, roll, fovy, object, bone);
    }
};

// Its address is given to cMotionCameraSink, so it needs static storage to outlive the install
// call.
cCurrentCameraSink gSink;

} // namespace

void InstallCameraModelHooks()
{
    ModelDrawServices::cCameraServices cameras;
    cameras.camera = DrawCamera;
    cameras.current = CurrentDrawCamera;
    ModelDrawServices::SetCameraServices(cameras);
    OTGManager::SetEyeSource(CurrentEye);
    cMirrorPlane::SetCameraUpdate(UpdateMirrorCamera);
    cMotionCameraSink::Set(&gSink);
}
