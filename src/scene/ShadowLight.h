#pragma once
// The scene's directional shadow: the light's direction (requests by
// priority, the highest of a frame winning; a fixed mode ignores the
// scripts' -1 requests), the light camera placed each frame to look at the
// player from 50 units along the direction, the shadow fit, and the shadow
// targets: the graphics layer's depth target and an S x S colour target.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cTargetTexture;

namespace ShadowLight {
constexpr float kFovy = 0.34906584f; // 20 degrees
constexpr float kNear = 0.1f;
constexpr float kFar = 1000.0f;
constexpr float kEyeDistance = 50.0f;
constexpr float kFarPoint = 10000.0f;
constexpr float kDefaultFit = 16.0f;
constexpr int kNoRequest = -99999;

struct cState {
    std::int32_t state = 0;
    float scale = 0.0f;
    std::int32_t spare = 0;
    std::int32_t fixedMode = 0;
    std::int32_t directionSet = 0;
    std::int32_t targetOnce = 0;
    D3DXVECTOR3 eye{-62.0f, 9.0f, -11.0f};
    D3DXVECTOR3 target{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 direction{0.0f, -1.0f, 0.0f};
    float fovy = kFovy;
    float nearClip = kNear;
    float farClip = kFar;
    float fitOverride = 0.0f;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t priority = kNoRequest;
    std::int32_t cleared[3] = {0, 0, 0};
    float fit = 0.0f;
    std::int32_t wantedSize = 1024;
    std::int32_t size = 1024;
    cTargetTexture* depth = nullptr;
    cTargetTexture* colourTarget = nullptr;
};

// Scene set-up: nothing once set up; else the colour target at the shadow
// size (the depth target is the graphics layer's), both published, state 1,
// then the defaults. The state stays 0 when a target is missing.
void Init();
// Frees the colour target; the next Init sets up again.
void Release();
// Scene draw preparation: target, eye, the renderer's light values, the
// shadow fit from the main camera, the light camera (camera 3).
void Update();
// Ignored when the priority is not above this frame's highest, or is -1 in
// the fixed mode; a zero vector keeps the previous direction.
void SetDirection(const D3DXVECTOR3& vector, int priority);
void SetDirectionAngles(float pitchDegrees, float yawDegrees, int priority);
void SetMode(int mode);
void ClearMode();
void SetTargetOnce(const D3DXVECTOR3& point);
// For the next frame only.
void SetFitOverride(float value);
// 0 while GameFlags word 14 bit 0x40 is set, else the state.
int IsEnabled();
// The pass list's clears around the shadow casters.
void ClearTargets();
void ClearSecond();
// Graphics hook: the colour target at a new size once set up; 1 on success.
int RecreateTarget(std::int32_t size);

const cState& State();
// The light's view x projection of the last fit.
const D3DXMATRIX& LightMatrix();
// The renderer's light values: target, direction and the far point.
const D3DXVECTOR3* LightValues();
// Tests: back to the state before the first Init (targets not freed).
void ResetForTest();
} // namespace ShadowLight
