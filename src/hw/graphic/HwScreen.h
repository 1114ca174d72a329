#pragma once
// Screen sizes (the display size is the device's), viewports, clears and render-target binding. Drawing code
// works in a logical space (1280 x 720 by default) and in targets of many
// sizes; five size pairs connect them with the back buffer. Binding a new
// target resolves the previous one, so a target's texture is valid as soon
// as another target is bound.

#include "platform/gpu/GpuDevice.h"

#include <cstdint>

class cTargetTexture;
class cTextureBank;

namespace Hw {

class cDepthSurface;
class cLockableTexture;

constexpr std::int32_t kDefaultLogicalWidth = 1280;
constexpr std::int32_t kDefaultLogicalHeight = 720;
constexpr std::int32_t kBigDepthStartSize = 1024;

struct cSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

void SetSceneSize(std::int32_t w, std::int32_t h);
void SetViewportSize(std::int32_t w, std::int32_t h);
void SetRenderSize(std::int32_t w, std::int32_t h);
void SetLogicalSize(std::int32_t w, std::int32_t h);
cSize GetSceneSize();
std::int32_t GetViewportWidth();
std::int32_t GetViewportHeight();
std::int32_t GetRenderWidth();
std::int32_t GetRenderHeight();
std::int32_t GetLogicalWidth();
std::int32_t GetLogicalHeight();
// The largest 16:9 area of a window of (w, h): (w, w * 0.5625) up to an
// aspect of 2.38, else (h * 2.38, h).
cSize FitSixteenByNine(std::int32_t w, std::int32_t h);

struct cLogicalViewport {
    std::int32_t x, y, w, h;
    float minZ, maxZ;
};

int SetFullBackBufferViewport();
int SetDefaultViewport();
int SetViewportLogical(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, float minZ = 0.0f,
                       float maxZ = 1.0f);
int SetViewportLogical(const cLogicalViewport& v);
int SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, float minZ = 0.0f,
                float maxZ = 1.0f);
int SetViewport(const D3DVIEWPORT9& v);
int SetViewportF(float x, float y, float w, float h, float minZ = 0.0f, float maxZ = 1.0f);
int Clear(D3DCOLOR color, float z, DWORD stencil, DWORD flags);
int ClearRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, D3DCOLOR color, float z, DWORD stencil,
              DWORD flags);
int ClearRectLogical(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, D3DCOLOR color, float z,
                     DWORD stencil, DWORD flags);

void SetRenderTarget(cTargetTexture* target);
void SetRenderTargetAt(cTargetTexture* target, int index);
void UnbindExtraTargets();
void SetBackBufferTarget();
void ForceBackBuffer();
void RestoreTarget();
cTargetTexture* GetCurrentTarget();
// The surface drawn into now, with a reference added.
HRESULT GetCurrentTargetSurface(IDirect3DSurface9** out);
int CreateDepthSurfaces();
void RecreateDepthSurfaces();
int BindMainDepth();
// Releases the three depth surfaces (graphics shut-down).
void ReleaseDepthSurfaces();
cDepthSurface& GetMainDepth();
cDepthSurface& GetMsaaDepth();
cDepthSurface& GetBigDepth();

int CopyCurrentToTarget(cTargetTexture* target, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
int CopyCurrentToTexture(const cTextureBank& holder, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                         std::int32_t dx, std::int32_t dy);
int CopyTextureToTarget(cTargetTexture* target, const cTextureBank& holder);
int ReadBackCurrent(cLockableTexture& readback);

} // namespace Hw
