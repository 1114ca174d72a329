#pragma once
// The camera manager: the static cameras by number and the current one.
// 0 is the main game camera, 1 the second game camera (stepped only under
// the debug flags), 2 to 6 base cameras (3 the shadow light's camera, 6 the
// mirror camera), 7 to 18 faces 0 to 11 of the 24 cube-face cameras (four
// cube maps of six faces; faces 12 to 23 have no number).

#include "camera/cCamera.h"

#include <cstdint>

// What the motion blur reads (render/ScreenQuad.h).
struct cMotionBlurMatrices;

namespace CameraManager {
constexpr int kCameraCount = 19;
constexpr int kCubeGroups = 4;
constexpr int kCubeFaces = 6;
constexpr int kFaceCameras = kCubeGroups * kCubeFaces;
constexpr int kFirstFaceNumber = 7;

// Once at start-up: current = main; Init of cameras 0, 2, 3, 5, 6 and the 24 faces.
int Init();
void Release();
// Inputs: the cameras' requests and views, GameFlags word 14 (debug bits).
// Outputs: every stepped camera's view and matrices; last frame's main
// view x projection pair saved first.
void UpdateFrame();
void FrameHook();

// Camera n (0-18); any other number gives the main camera.
cCameraBase* GetCamera(int n);
cCamera& MainCamera();
cCamera& SecondCamera();
// The 24 cube-face cameras by face index (group * 6 + face); null outside.
cCameraBase* GetFaceCamera(int index);
// Sets the current camera for 0-18; other numbers leave it.
void SelectCamera(int n);
// Records n as the current number (the previous one kept), then SelectCamera.
void SetCurrent(int n);
int GetCurrentNumber();
int GetPreviousNumber();
cCameraBase* GetCurrentCamera();

// Accessors by camera number.
const D3DXMATRIX& GetViewProjection(int n);
const D3DXMATRIX& GetProjection(int n);
const Hw::cCameraView& GetView(int n);
const D3DXMATRIX& GetViewInverse(int n);
const D3DXMATRIX& GetProjectionInverse(int n);
const D3DXMATRIX& GetViewProjectionInverse(int n);
const D3DXMATRIX& GetPrevViewProjection(int n);
const D3DXVECTOR4& GetEye(int n);
const D3DXVECTOR4& GetTarget(int n);
const D3DXVECTOR4& GetUp(int n);
// The main camera's view x projection and previous view x projection as
// they were before this frame's update.
const D3DXMATRIX& SavedViewProjection(int which);
// Forwards to cCamera::SetScriptView of a game camera (0 or 1).
void SetScriptViewOf(int n, const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXMATRIX* upObject);
// The main camera's script view with the flags and the blend-in and
// blend-out frames of a script cut, which the script frame's track step
// takes for its next selection.
void SetScriptView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blendIn,
                   float blendOut);
void ResetMainCameraOverrides();
// What objects ask from their phases (CameraObjectRequests), taken by the
// main camera as its next update starts: the script requests A and B, the
// player as its target, the follow-up of the player (the direct view's
// follow point above the player, for that frame).
void SetRequestFlagA();
void SetRequestFlagB();
void SetPlayerTarget();
void SetFollowPointFromPlayer();

// The current camera's inverse previous and current view x projection.
const cMotionBlurMatrices* GetMotionBlurMatrices();
} // namespace CameraManager
