/*
 * Places the shadow light each frame and owns the colour target the shadows use. Callers leave
 * requests for direction, target and fit in one shared state; Update consumes them, fits the
 * light's matrices to the main camera and copies the result to the light camera. Init must have
 * succeeded before the targets are used, and each change of a target goes through Publish so that
 * the shader side sees the current pointers.
 */
#include "scene/ShadowLight.h"

#include "camera/CameraManager.h"
#include "camera/CameraPlayer.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/cTargetTexture.h"
#include "hw/math/HwMatrix.h"
#include "render/FrameTargets.h"
#include "render/Graphic.h"
#include "render/shader/ShadowFit.h"
#include "render/shader/cModelShaderLib.h"
#include "scene/ViewConstants.h"

#include <cmath>
#include <memory>

namespace ShadowLight {
namespace {

constexpr int kFlagWord = 14;
constexpr std::uint32_t kFlagNoShadow = 0x40;
constexpr DWORD kClearTarget = 1;
constexpr DWORD kClearZ = 2;
constexpr DWORD kClearAll = 7;
constexpr std::uint32_t kDepthClearColour = 0xFFFFFFFF;
constexpr float kDegrees = 0.017453292f;
constexpr float kNudge = 0.001f;
constexpr int kScriptPriority = -1;
constexpr int kLightCamera = 3;
const D3DXVECTOR3 kDefaultEye(-62.0f, 9.0f, -11.0f);
const D3DXVECTOR3 kFreeOffset(-75.0f, 45.0f, -55.0f);

cState gState;
D3DXMATRIX gLightMatrix;
D3DXVECTOR3 gLightValues[3];
std::unique_ptr<cTargetTexture> gColour;

// The direction, target and priority are left as they are. Init runs this even when the targets
// could not be set up.
void Defaults()
{
    gState.eye = kDefaultEye;
    gState.fovy = kFovy;
    gState.nearClip = kNear;
    gState.farClip = kFar;
    gState.fitOverride = 0.0f;
    gState.fixedMode = 0;
    gState.directionSet = 0;
    for (float& c : gState.colour)
        c = 1.0f;
    gState.fit = 0.0f;
}

void Publish()
{
    gState.colourTarget = gColour.get();
    // Without a colour target an empty bank is handed over, so no view of a freed target stays
    // behind.
    cModelShaderLib::shadowSquareTarget = gColour != nullptr ? gColour->View() : cTextureBank();
    ViewConstantBlock::SetShadowTarget(reinterpret_cast<std::uintptr_t>(gState.depth),
                                       reinterpret_cast<std::uintptr_t>(gState.colourTarget));
}

} // namespace

void Init()
{
    if (gState.state != 0)
        return;
    gState.size = gState.wantedSize = Graphic::GetShadowSize();
    // The depth pointer has to be set before RecreateTarget, which refuses to work while it is
    // null.
    gState.depth = &FrameTargets().shadowDepthTarget;
    if (gState.depth->IsBound() && RecreateTarget(gState.size) == 1) {
        gState.state = 1;
        gState.scale = 1.0f;
    }
    Defaults();
}

void Release()
{
    // The target is freed and the depth pointer dropped before Publish, so what gets published is
    // null. The depth target itself belongs to the graphics layer and is only forgotten here.
    gColour.reset();
    gState.depth = nullptr;
    Publish();
    gState.state = 0;
}

int RecreateTarget(std::int32_t size)
{
    if (gState.depth == nullptr)
        return 0;
    // The new target is built aside and swapped in only on success; a size of 0 or a failed
    // creation leaves the old one in place and published.
    auto target = std::make_unique<cTargetTexture>();
    if (size <= 0 || target->Create(size, size, 0, 0, 0, 0) != 1)
        return 0;
    gColour = std::move(target);
    gState.size = size;
    Publish();
    return 1;
}

// Of equal priorities the first wins: requests at 0, 3 and 3 leave the second one's direction in
// force.
void SetDirection(const D3DXVECTOR3& vector, int priority)
{
    if ((priority == kScriptPriority && gState.fixedMode == 1) || priority <= gState.priority)
        return;
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
    // The negated test also catches NaN, and isfinite catches a length that overflowed. Returning
    // before the priority is stored means a bad vector does not block later requests of the frame.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    gState.priority = priority;
    gState.directionSet = 1;
    gState.direction = vector * (1.0f / length);
    // Keeps the direction from being exactly parallel to the y axis: (0, -2, 0) is scaled to (0,
    // -1, 0) and then becomes (0.001, -1, 0).
    if (gState.direction.x == 0.0f && gState.direction.z == 0.0f)
        gState.direction.x = kNudge;
}

// Turns the +z axis by the two angles and passes the result on, so angles of 0 and 0 ask for (0,
// 0, 1). The priority rules are those of SetDirection.
void SetDirectionAngles(float pitchDegrees, float yawDegrees, int priority)
{
    D3DXMATRIX r;
    MatrixRotationEuler(&r, D3DXVECTOR3(pitchDegrees * kDegrees, yawDegrees * kDegrees, 0.0f), EULER_ZYX);
    const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 v;
    D3DXVec3TransformNormal(&v, &forward, &r);
    SetDirection(v, priority);
}

// With any non-zero mode Update keeps using the last direction even in frames without a request;
// only mode 1 also shuts out the priority -1 requests.
void SetMode(int mode) { gState.fixedMode = mode; }

void ClearMode()
{
    gState.fixedMode = 0;
    gState.directionSet = 0;
}

void SetTargetOnce(const D3DXVECTOR3& point)
{
    gState.target = point;
    gState.targetOnce = 1;
}

void SetFitOverride(float value) { gState.fitOverride = value; }

int IsEnabled() { return GameFlags::Test(kFlagWord, kFlagNoShadow) ? 0 : gState.state; }

// Inputs: the direction requests of this frame, the mode, the player, the
// main camera. Outputs: the light eye and target, the renderer's light values,
// the light matrix and (with a player) camera 3.
void Update()
{
    cCameraPlayerPoint player;
    const bool hasPlayer = CameraPlayerPoint(&player);
    // A one-time target replaces the player's centre for this call only. With neither, the target
    // of the last frame stays.
    if (gState.targetOnce != 0)
        gState.targetOnce = 0;
    else if (hasPlayer)
        gState.target = player.centre;
    // Reopens the contest: from here on, requests count for the next Update.
    gState.priority = kNoRequest;

    if (gState.fixedMode != 0 || gState.directionSet != 0) {
        gState.directionSet = 0;
        // The direction points from the target towards the light: target (10, 0, 0) and direction
        // (1, 0, 0) put the eye at (60, 0, 0).
        gState.eye = gState.target + gState.direction * kEyeDistance;
    } else {
        // Only this branch restores the clip planes and field of view; the directed one carries on
        // with the values left in the state.
        gState.nearClip = kNear;
        gState.farClip = kFar;
        gState.fovy = kFovy;
        gState.eye = (hasPlayer ? player.position : D3DXVECTOR3(0.0f, 0.0f, 0.0f)) + kFreeOffset;
    }
    gLightValues[0] = gState.target;
    gLightValues[1] = gState.direction;
    gLightValues[2] = gState.target + gState.direction * kFarPoint;

    // Zero stands for no override, so the fit cannot be forced to 0; it becomes 16 instead.
    if (gState.fitOverride != 0.0f) {
        gState.fit = gState.fitOverride;
        gState.fitOverride = 0.0f;
    } else {
        gState.fit = kDefaultFit;
    }

    cCamera& main = CameraManager::MainCamera();
    const Hw::cCameraView& view = main.View();
    // The eye and target are passed as local copies, so the state keeps the unfitted ones. The
    // clip planes are passed by address into the state, where any change the fit makes remains.
    D3DXMATRIX lightView = view.GetViewMatrix(), lightProjection;
    D3DXVECTOR3 eye = gState.eye, target = gState.target;
    const D3DXVECTOR3 cameraEye(view.GetEye().x, view.GetEye().y, view.GetEye().z);
    const D3DXVECTOR3 cameraTarget(view.GetTarget().x, view.GetTarget().y, view.GetTarget().z);
    FitShadowMatrices(&lightView, &lightProjection, &eye, &target, &gState.nearClip, &gState.farClip, cameraTarget,
                      cameraEye, main.GetFovy(), main.GetAspect(), main.GetNear(), gState.fit);
    D3DXMatrixMultiply(&gLightMatrix, &lightView, &lightProjection);

    // The light matrix and values are already up to date here; without a player only the light
    // camera keeps its former pose.
    if (!hasPlayer)
        return;
    cCameraBase& light = *CameraManager::GetCamera(kLightCamera);
    D3DXVECTOR3 up;
    const D3DXVECTOR3 unitY(0.0f, 1.0f, 0.0f);
    // The world's y axis is carried through the main camera's view as a pure direction, without
    // its translation.
    D3DXVec3TransformNormal(&up, &unitY, &view.GetViewMatrix());
    light.View().Set(D3DXVECTOR4(eye.x, eye.y, eye.z, 1.0f), D3DXVECTOR4(target.x, target.y, target.z, 1.0f),
                     D3DXVECTOR4(up.x, up.y, up.z, 1.0f));
    light.View().SetViewMatrix(lightView);
    light.SetProjectionMatrix(lightProjection);
    light.UpdateMatrices();
    light.SetFovy(gState.fovy);
    light.SetNear(gState.nearClip);
    light.SetFar(gState.farClip);
}

// The two targets are cleared one after the other because they need different colours, 0 for depth
// and all ones for colour. Only then are they bound together, and they stay bound with a viewport
// of the shadow size.
void ClearTargets()
{
    Hw::SetRenderTarget(gState.depth);
    Hw::Clear(0, 1.0f, 0, kClearTarget);
    Hw::SetRenderTarget(gState.colourTarget);
    Hw::Clear(kDepthClearColour, 1.0f, 0, kClearAll);
    Hw::SetRenderTargetAt(gState.depth, 1);
    Hw::SetViewport(0, 0, gState.size, gState.size, 0.0f, 1.0f);
}

void ClearSecond()
{
    Hw::SetBackBufferTarget();
    Hw::SetDefaultViewport();
    // Only the z values in a corner square of the shadow size are cleared; the back buffer's
    // colour is kept.
    Hw::ClearRect(0, 0, gState.size, gState.size, 0, 1.0f, 0, kClearZ);
}

const cState& State() { return gState; }
const D3DXMATRIX& LightMatrix() { return gLightMatrix; }
const D3DXVECTOR3* LightValues() { return gLightValues; }

void ResetForTest()
{
    gState = cState();
    gColour.reset();
}

} // namespace ShadowLight
