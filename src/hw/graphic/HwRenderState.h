#pragma once
// The render states the game changes most, sent to the device only when they
// change. The frame begin forgets the cached values, so their first set in
// each frame reaches the device. Global and unlocked: one thread at a time
// draws.

#include "platform/gpu/GpuTypes.h"

namespace Hw {

// Cached: set only when different.
void SetZEnable(int value);
void SetAlphaBlendEnable(int enable);
void SetBlendFunc(int src, int dest, int op);
// Always set; the value is remembered.
void SetZWriteEnable(int enable);
void SetCullMode(int mode);
int GetZWriteEnable();
int GetCullMode();
// The cached values; -1 for a value forgotten since the frame began.
int GetZEnable();
int GetAlphaBlendEnable();
void GetBlendFunc(int* src, int* dest, int* op);

// Direct sets.
void SetFillMode(int mode);
void SetAlphaTestEnable(int enable);
void SetLastPixel(int enable);
void SetZFunc(int func);
void SetAlphaRef(int ref);
void SetAlphaFunc(int func);
void SetClipPlaneEnable(int enable);
void SetPointSpriteEnable(int enable);
void SetBlendFactor(int factor);
void SetSeparateAlphaBlendEnable(int enable);
void SetAlphaBlendFunc(int src, int dest, int op);
// The width of the lines drawn next, kept for those who ask: lines are
// drawn one pixel wide whatever it says (the device has no line width).
// A width that is not positive and finite is kept as 1.
void SetLineWidth(float width);
float GetLineWidth();

// Colour-write mask: alpha is written when asked for or forced.
void SetForcedAlphaWrite(int enable);
void SetAlphaWrite(int enable);
void SetColorWrite(int enable);
int GetAlphaWrite();

// Uncached pass-through; the device call's result.
HRESULT SetRenderState(int state, int value);
HRESULT SetRenderStateBool(int state, int enable);
HRESULT SetClipPlane(const float plane[4]);
void GetGammaRamp(D3DGAMMARAMP* ramp);
void SetGammaRamp(const D3DGAMMARAMP* ramp);
// The float's bits for the mip bias of samplers 0..7.
void SetMipLodBias(DWORD bits);

// Forgets the cached alpha-blend flag, blend triple and z enable.
void InvalidateRenderStateCache();
// The states set once at start-up; sent again after every reset, which
// returns the device to its defaults.
void ApplyInitialRenderStates();

} // namespace Hw
