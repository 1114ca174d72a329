/*
 * Owns the cameras as static objects and reaches them by number: 0 is the main camera, 1 the
 * second, 2 to 6 the base cameras, and the face cameras start at kFirstFaceNumber. Init points the
 * current camera at the main one and starts the shake and track systems; UpdateFrame then does the
 * per-frame stepping. SelectCamera moves only the current pointer, while SetCurrent also records
 * the current and previous numbers.
 */
#include "camera/CameraManager.h"

#include "camera/CameraObjectRequests.h"
#include "camera/CameraShakeManager.h"
#include "camera/CameraTrackSet.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjCameraPort.h"
#include "render/ScreenQuad.h"

#include <cstring>

namespace CameraManager {
namespace {

constexpr int kFlagWord14 = 14;
// Either bit is enough to have the second camera updated.
constexpr std::uint32_t kDebugCameraBits = 0x1000000 | 0x20;
constexpr int kBaseCameras = 5;
constexpr int kLightCamera = 3;
constexpr int kStepCamera = 5;
constexpr float kHalfPi = 1.5707964f;
constexpr float kFaceLength = 10.0f;

// Angles are in radians; upSign turns the up vector over before the rotation is applied.
struct cFace {
    float pitch, yaw, upSign;
};
// The two pitched faces look along the vertical axis, so their up vectors lie horizontal, and only
// they use a negative sign.
constexpr cFace kFaces[kCubeFaces] = {
    {0.0f, kHalfPi, 1.0f},  {0.0f, -kHalfPi, 1.0f},           {-kHalfPi, 0.0f, -1.0f},
    {kHalfPi, 0.0f, -1.0f}, {0.0f, CameraConst::kPi, 1.0f}, {0.0f, 0.0f, 1.0f},
};

// Both vectors are kFaceLength long, not unit length, and carry a w of 1.
struct cFaceView {
    D3DXVECTOR4 direction;
    D3DXVECTOR4 up;
};

// The six faces' directions and up vectors, built once.
const cFaceView* FaceViews()
{
    // The lambda's result lives in a function static, so the returned pointer stays valid after
    // the call.
    static const auto views = [] {
        struct {
            cFaceView v[kCubeFaces];
        } out{};
        for (int f = 0; f < kCubeFaces; ++f) {
            D3DXMATRIX r;
            MatrixRotationEuler(&r, D3DXVECTOR3(kFaces[f].pitch, kFaces[f].yaw, 0.0f), EULER_ZYX);
            const D3DXVECTOR3 forward(0.0f, 0.0f, kFaceLength), up(0.0f, kFaceLength * kFaces[f].upSign, 0.0f);
            D3DXVECTOR3 d, u;
            D3DXVec3TransformNormal(&d, &forward, &r);
            D3DXVec3TransformNormal(&u, &up, &r);
            out.v[f] = {D3DXVECTOR4(d.x, d.y, d.z, 1.0f), D3DXVECTOR4(u.x, u.y, u.z, 1.0f)};
        }
        return out;
    }();
    return views.v;
}

cCamera gMain;
cCamera gSecond;
cCameraBase gBase[kBaseCameras];
cCameraBase gFaces[kFaceCameras];

// Starts at the main camera and is only ever pointed at another static camera, so nothing here has
// to be freed.
cCameraBase* gCurrent = &gMain;
int gCurrentNumber = 0;
int gPreviousNumber = 0;
// Index 0 holds the main camera's view-projection, index 1 its previous one, both as they stood
// before the latest UpdateFrame updated it.
D3DXMATRIX gSaved[2];
// One shared buffer, refilled by each GetMotionBlurMatrices call.
cMotionBlurMatrices gBlur;

void StepFaces()
{
    const cFaceView* views = FaceViews();
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kFaceCameras; ++i) {
        cCameraBase& c = gFaces[i];
        // The view index wraps after six faces, so index 7 would use view 1.
        const cFaceView& v = views[i % kCubeFaces];
        // A square aspect with a quarter-turn field of view lets six views meet at their edges and
        // cover every direction.
        c.SetAspect(1.0f);
        c.SetFovy(kHalfPi);
        // The offset's w is replaced by 0 so that the target keeps the origin's w of 1; adding the
        // stored w would give 2.
        const D3DXVECTOR4 target = origin + D3DXVECTOR4(v.direction.x, v.direction.y, v.direction.z, 0.0f);
        // Setting the pose the record already holds changes nothing.
        if (!(c.View().GetEye() == origin && c.View().GetTarget() == target && c.View().GetUp() == v.up))
            c.View().Set(origin, target, v.up);
        c.UpdateView();
    }
}

void CopyMatrix(float out[16], const D3DXMATRIX& m) { std::memcpy(out, &m._11, sizeof(float) * 16); }

} // namespace

int Init()
{
    gCurrent = &gMain;
    gCurrentNumber = gPreviousNumber = 0;
    gMain.Init();
    for (int n : {2, 3, 5, 6})
        GetCamera(n)->Init();
    for (cCameraBase& face : gFaces)
        face.Init();
    CameraShakeManager::Startup();
    CameraTrackSet::Init();
    return 1;
}

void Release()
{
    // Shut down in the reverse of the order Init starts them.
    CameraTrackSet::Release();
    CameraShakeManager::Shutdown();
}

void FrameHook() {}

void UpdateFrame()
{
    CameraShakeManager::BeginFrame();
    // Both saves must come before gMain.Update(), or they would hold this frame's matrices instead
    // of the earlier ones.
    gSaved[0] = gMain.GetViewProjection();
    gSaved[1] = gMain.GetPrevViewProjection();
    gMain.Update();
    cCameraBase& light = *GetCamera(kLightCamera);
    // The light camera gets its own field of view and depth range back; the call is skipped while
    // the freeze flag is set.
    if (!GameFlags::Test(kFlagWord14, CameraConst::kFrustumFreeze))
        light.SetProjectionParams(light.GetFovy(), light.GetNear(), light.GetFar());
    // The qualified name calls the base class version directly, without virtual dispatch.
    GetCamera(kStepCamera)->cCameraBase::Update();
    StepFaces();
    if ((GameFlags::Get(kFlagWord14) & kDebugCameraBits) != 0)
        gSecond.Update();
}

// Does not return null: a number outside the known ranges, such as -1, gives the main camera.
// Number 3 gives gBase[1].
cCameraBase* GetCamera(int n)
{
    if (n == 1)
        return &gSecond;
    if (n >= 2 && n < 2 + kBaseCameras)
        return &gBase[n - 2];
    if (n >= kFirstFaceNumber && n < kCameraCount)
        return &gFaces[n - kFirstFaceNumber];
    return &gMain;
}

cCamera& MainCamera() { return gMain; }
cCamera& SecondCamera() { return gSecond; }

// Takes an index from 0, not a camera number, and unlike GetCamera gives null when it is out of
// range.
cCameraBase* GetFaceCamera(int index)
{
    return index >= 0 && index < kFaceCameras ? &gFaces[index] : nullptr;
}

void SelectCamera(int n)
{
    // The range is tested here because GetCamera would turn a bad number into the main camera;
    // this way the current one is kept.
    if (n >= 0 && n < kCameraCount)
        gCurrent = GetCamera(n);
}

void SetCurrent(int n)
{
    // Saved before the overwrite. Setting the same number twice makes both equal: after 5 and 5
    // again, the previous number is 5.
    gPreviousNumber = gCurrentNumber;
    gCurrentNumber = n;
    SelectCamera(n);
}

int GetCurrentNumber() { return gCurrentNumber; }
int GetPreviousNumber() { return gPreviousNumber; }
cCameraBase* GetCurrentCamera() { return gCurrent; }

const D3DXMATRIX& GetViewProjection(int n) { return GetCamera(n)->GetViewProjection(); }
const D3DXMATRIX& GetProjection(int n) { return GetCamera(n)->GetProjection(); }
const Hw::cCameraView& GetView(int n) { return GetCamera(n)->View(); }
const D3DXMATRIX& GetViewInverse(int n) { return GetCamera(n)->View().GetInverseViewMatrix(); }
const D3DXMATRIX& GetProjectionInverse(int n) { return GetCamera(n)->GetProjectionInverse(); }
const D3DXMATRIX& GetViewProjectionInverse(int n) { return GetCamera(n)->GetViewProjectionInverse(); }
const D3DXMATRIX& GetPrevViewProjection(int n) { return GetCamera(n)->GetPrevViewProjection(); }
const D3DXVECTOR4& GetEye(int n) { return GetCamera(n)->View().GetEye(); }
const D3DXVECTOR4& GetTarget(int n) { return GetCamera(n)->View().GetTarget(); }
const D3DXVECTOR4& GetUp(int n) { return GetCamera(n)->View().GetUp(); }

// Only 1 picks the previous matrix; any other value gives index 0.
const D3DXMATRIX& SavedViewProjection(int which) { return gSaved[which == 1 ? 1 : 0]; }

void SetScriptViewOf(int n, const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXMATRIX* upObject)
{
    (n == 1 ? gSecond : gMain).SetScriptView(eye, target, upObject);
}

void SetScriptView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blendIn,
                   float blendOut)
{
    // The main camera takes the pose with no up object, and the same pose then goes on with the
    // flags and blend times.
    gMain.SetScriptView(eye, target, nullptr);
    SetCameraScriptCut(eye, target, flags, blendIn, blendOut);
}

void ResetMainCameraOverrides() { gMain.ClearLockOn(); }

// These four setters change no camera themselves; each posts its own word to CameraObjectRequests.
void SetRequestFlagA() { CameraObjectRequests::AskWords(CameraObjectRequests::kRequestA); }
void SetRequestFlagB() { CameraObjectRequests::AskWords(CameraObjectRequests::kRequestB); }
void SetPlayerTarget() { CameraObjectRequests::AskWords(CameraObjectRequests::kPlayerTarget); }
void SetFollowPointFromPlayer() { CameraObjectRequests::AskWords(CameraObjectRequests::kFollowPlayer); }

// Works on the current camera, not the main one. The result points at the shared buffer, so the
// next call overwrites it.
const cMotionBlurMatrices* GetMotionBlurMatrices()
{
    D3DXMATRIX previous;
    // Only the previous matrix is inverted here; the camera supplies the inverse of the present
    // one itself.
    MatrixInverse(&previous, gCurrent->GetPrevViewProjection());
    CopyMatrix(gBlur.invOldWvp, previous);
    CopyMatrix(gBlur.invNewWvp, gCurrent->GetViewProjectionInverse());
    return &gBlur;
}

namespace {

// Reaches the object system through the initialiser of gObjectCameras, not through Init. The
// pointer refers to the camera's own view, so one taken earlier does not follow a later
// SelectCamera.
const Hw::cCameraView* CurrentView()
{
    return gCurrent != nullptr ? &gCurrent->View() : nullptr;
}

// The object system's camera calls (obj/ObjCameraPort.h).
[[maybe_unused]] const bool gObjectCameras = SetObjCameraPort({CurrentView, GetEye, SelectCamera});

} // namespace

} // namespace CameraManager
