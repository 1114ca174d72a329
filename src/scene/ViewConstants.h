#pragma once
// The per-frame view constants: every active camera's matrices and vectors
// copied into the model shader library's 32 view slots, and the scene
// records beside them (render flag, player position, scene clocks, the
// shadow depth target's words, four matrices and one further record).

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace ViewConstantBlock {
constexpr int kCaptureGroups = 4;
constexpr std::uint32_t kCaptureOn = 0x80000000;
constexpr int kSceneMatrices = 4;

struct cSceneRecords {
    std::uint32_t renderFlag = 0;
    std::uint32_t cleared[4] = {0, 0, 0, 0};
    std::uintptr_t shadowTarget[2] = {0, 0};
    D3DXMATRIX matrices[kSceneMatrices]{};
    D3DXVECTOR4 extra[4]{};
};

cSceneRecords& Records();
// Bit 31 of cube-capture group k's control word: its six slots are written.
std::uint32_t& CaptureWord(int group);
void SetShadowTarget(std::uintptr_t first, std::uintptr_t second);

// The records after the view slots.
D3DXMATRIX* FirstMatrix();
// Serves the object system as a transform of directions and points.
D3DXMATRIX* DirectionTransform();
D3DXMATRIX* ThirdMatrix();
D3DXMATRIX* FourthMatrix();
D3DXVECTOR4* ExtraRecord();
} // namespace ViewConstantBlock

// Inputs: the cameras (CameraManager), the shadow light's matrix, the capture
// words, GameFlags words 2 and 14, the player. Outputs: view slots 0-7 and
// the capture groups' slots 8-31, the scene records, the clocks; view 0
// selected. Once per frame in the pre-draw phase, after the camera step.
void UpdateViewConstants();
// Starts the scene clocks again (scene set-up, tests).
void ResetViewConstants();
