#pragma once
// Model shader library: the shader pack it loads from, its global-variable
// blocks and base shader pairs, the stored camera sets, the screen-size
// constant and the global texture slots.
// Stand-in: no model shader exists yet; every creation answers 1 and the
// services store their values so that callers and tests can read them.

#include "hw/graphic/cTextureBank.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cDatPack;

namespace ModelShader {

constexpr int kGlobalBlocks = 3;
constexpr int kBasePairs = 13;
constexpr int kGlobalTextureSlots = 256;
constexpr int kViewSets = 14;
constexpr int kScreenSizeRegister = 194;

// The pack the library's loaders look their files up in first.
void SetShaderPack(const cDatPack* pack);
const cDatPack* GetShaderPack();

// Start-up: global-variable block i (0..2) and the base pair of that name.
int CreateGlobals(int block);
int CreateBasePair(int index, const char* name);
// Shut-down: the globals and every shader of the library.
void ReleaseAll();
int GetCreatedGlobals();
int GetCreatedBasePairs();

// Camera sets: SelectView makes set n current; UploadView writes the current
// one into the shaders' constants.
void SelectView(int n);
void UploadView();
int GetCurrentView();
int GetUploadCount();

// (render width, render height, 0, 0) at register kScreenSizeRegister.
void SetScreenSizeConstant();
const float* GetScreenSizeConstant();

// Slot (id & 0xFF) of the global texture table.
void RegisterGlobalTexture(std::uint32_t id, const cTextureBank& texture, std::uint32_t extra);
const cTextureBank& GetGlobalTexture(std::uint32_t id);

// The two fixed slots that follow the scene depth and the shadow depth.
struct cGlobals {
    cTextureBank sceneDepth;
    cTextureBank shadowDepth;
    float shadowValue = 0.0f;
    float shadowStrength = 0.0f;
};
cGlobals& Globals();

// Per-frame values: the main view's projection and two depth-range values.
struct cFrameGlobals {
    D3DXMATRIX projection;
    float depthNear = 0.0f;
    float depthRange = 1.0f;
};
cFrameGlobals& FrameGlobals();

} // namespace ModelShader
