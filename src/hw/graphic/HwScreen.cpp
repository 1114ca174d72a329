/*
 * Keeps track of the surface Direct3D 9 draws into and converts between the sizes that drawing
 * code uses. The size pairs sit in g_sizes, and the current target, extra targets and three depth
 * surfaces sit in the object Binding() returns; nearly every function reads or changes one of the
 * two. Binding a target sets the render size first, resolves the target it replaces, then binds
 * colour, a depth surface and the default viewport, which is computed from that render size.
 * Logical coordinates are scaled to render pixels before they reach the device. The render size
 * must be set before CreateDepthSurfaces, which takes its dimensions from it.
 */
#include "hw/graphic/HwScreen.h"

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwSurface.h"
#include "hw/graphic/cTargetTexture.h"

#include <algorithm>

namespace Hw {

namespace {

// Valid indices are 0 to 3. Slot 0 of extraTargets stays null, because target 0 is held in
// currentTarget instead.
constexpr int kExtraTargets = 4;
constexpr double kWidestAspect = 2.38;
constexpr double kSixteenByNine = 0.5625;

// The logical size starts non-zero because Scale divides by it; the other pairs are 0 x 0 until a
// setter or a target binding fills them.
struct cSizes {
    cSize scene, viewport, render;
    cSize logical{kDefaultLogicalWidth, kDefaultLogicalHeight};
};

// The target pointers are borrowed: no reference is added, so a target must outlive its binding or
// be replaced here first. backBufferForced means the back buffer is bound although currentTarget
// still names another target.
struct cBinding {
    cTargetTexture* currentTarget = nullptr;
    bool backBufferForced = false;
    cTargetTexture* extraTargets[kExtraTargets] = {};
    bool extraTargetsBound = false;
    cDepthSurface mainDepth, msaaDepth, bigDepth;
};

cSizes g_sizes;

// Built on the first call rather than at program start, so use from another file's static
// initialiser does not depend on initialisation order.
cBinding& Binding()
{
    static cBinding binding;
    return binding;
}

// The target's surface to draw into, with a reference added: its own
// surface, else level 0 of its texture.
IDirect3DSurface9* TargetSurface(const cTargetTexture* target)
{
    if (target == nullptr) {
        return nullptr;
    }
    // The added reference makes this path match the texture path, so a caller releases the result
    // once without knowing where it came from.
    if (IDirect3DSurface9* own = target->GetSurface(0)) {
        own->AddRef();
        return own;
    }
    return Level0Surface(target->GetTexture(0));
}

void ReleaseSurface(IDirect3DSurface9* surface)
{
    if (surface != nullptr) {
        surface->Release();
    }
}

// A null surface is passed on as it is; Direct3D 9 takes that as a request to unbind the depth
// buffer.
bool BindDepth(const cDepthSurface& depth)
{
    IDirect3DDevice9* device = GetDevice();
    return device != nullptr && SUCCEEDED(device->SetDepthStencilSurface(depth.surface));
}

bool BindBackBuffer()
{
    IDirect3DDevice9* device = GetDevice();
    IDirect3DSurface9* back = nullptr;
    if (device == nullptr || FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        return false;
    }
    const bool ok = SUCCEEDED(device->SetRenderTarget(0, back)) && BindDepth(Binding().mainDepth);
    // GetBackBuffer added a reference. It is dropped whether or not the binding worked, since a
    // reference still held would make a later device reset fail.
    back->Release();
    return ok;
}

void RenderSizeOf(const cTargetTexture* target)
{
    g_sizes.render = {static_cast<std::int32_t>(target->GetWidth()), static_cast<std::int32_t>(target->GetHeight())};
}

// The multisampled variant uses the device's type and quality, because Direct3D 9 needs a depth
// surface to match the multisampling of the colour target it is used with.
bool CreateDepth(cDepthSurface& depth, std::int32_t w, std::int32_t h, bool multisampled)
{
    return depth.Create(w, h, D3DFMT_D24S8,
                        multisampled ? static_cast<D3DMULTISAMPLE_TYPE>(GetMultisampleType()) : D3DMULTISAMPLE_NONE,
                        multisampled ? static_cast<DWORD>(GetMultisampleQuality()) : 0, 0);
}

// Target 0 becomes `target`: renderSize follows it and the previous target
// is resolved. False when it already was the current one.
bool MakeCurrent(cBinding& b, cTargetTexture* target)
{
    // Done before the comparison, so binding the same target again also restores a render size
    // that SetRenderSize or ForceBackBuffer changed in between.
    RenderSizeOf(target);
    if (target == b.currentTarget) {
        return false;
    }
    // The old target is resolved while it is still recorded as current; after the assignment below
    // nothing here would remember that it needs it.
    if (b.currentTarget != nullptr) {
        b.currentTarget->Resolve();
    }
    b.currentTarget = target;
    return true;
}

// A point-filtered copy that gives back both surface references.
int StretchAndRelease(IDirect3DSurface9* from, const RECT* source, IDirect3DSurface9* to, const RECT* dest)
{
    // Takes over one reference on each surface, so callers can pass the results of TargetSurface
    // or Level0Surface directly. If either is null the copy is skipped, but the other is still
    // released. A null rectangle means the whole surface.
    IDirect3DDevice9* device = GetDevice();
    const bool ok = device != nullptr && from != nullptr && to != nullptr &&
                    SUCCEEDED(device->StretchRect(from, source, to, dest, D3DTEXF_POINT));
    ReleaseSurface(from);
    ReleaseSurface(to);
    return ok ? 1 : 0;
}

std::int32_t Scale(std::int32_t v, std::int32_t to, std::int32_t from)
{
    // The product is formed in 64 bits so that large coordinates do not overflow, and the division
    // drops the fraction. With a render width of 1920 and a logical width of 1280, v = 100 gives
    // 100 * 1920 / 1280 = 150. A zero logical size yields 0 instead of a division by zero.
    return from != 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(v) * to / from) : 0;
}

} // namespace

void SetSceneSize(std::int32_t w, std::int32_t h) { g_sizes.scene = {w, h}; }
void SetViewportSize(std::int32_t w, std::int32_t h) { g_sizes.viewport = {w, h}; }
void SetRenderSize(std::int32_t w, std::int32_t h) { g_sizes.render = {w, h}; }
void SetLogicalSize(std::int32_t w, std::int32_t h) { g_sizes.logical = {w, h}; }
cSize GetSceneSize() { return g_sizes.scene; }
std::int32_t GetViewportWidth() { return g_sizes.viewport.width; }
std::int32_t GetViewportHeight() { return g_sizes.viewport.height; }
std::int32_t GetRenderWidth() { return g_sizes.render.width; }
std::int32_t GetRenderHeight() { return g_sizes.render.height; }
std::int32_t GetLogicalWidth() { return g_sizes.logical.width; }
std::int32_t GetLogicalHeight() { return g_sizes.logical.height; }

cSize FitSixteenByNine(std::int32_t w, std::int32_t h)
{
    // The height test comes first and guards the division. 1920 x 1080 has an aspect of about 1.78
    // and gives 1920 x 1080; 3440 x 1440 has about 2.39, so the width becomes 1440 * 2.38 = 3427
    // after truncation and the height stays 1440.
    if (h <= 0 || static_cast<double>(w) / h <= kWidestAspect) {
        return {w, static_cast<std::int32_t>(w * kSixteenByNine)};
    }
    return {static_cast<std::int32_t>(h * kWidestAspect), h};
}

int SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, float minZ, float maxZ)
{
    // Negative values are refused before the casts below, where -1 would turn into 4294967295.
    if (x < 0 || y < 0 || w < 0 || h < 0) {
        return 0;
    }
    const D3DVIEWPORT9 v{static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(w), static_cast<DWORD>(h),
                         minZ, maxZ};
    return SetViewport(v);
}

int SetViewport(const D3DVIEWPORT9& v)
{
    IDirect3DDevice9* device = GetDevice();
    return device != nullptr && SUCCEEDED(device->SetViewport(&v)) ? 1 : 0;
}

// The casts truncate toward zero before the sign check is made: x = -0.5 becomes 0 and is
// accepted, while x = -1.0 is refused.
int SetViewportF(float x, float y, float w, float h, float minZ, float maxZ)
{
    return SetViewport(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(w),
                       static_cast<std::int32_t>(h), minZ, maxZ);
}

int SetFullBackBufferViewport()
{
    IDirect3DDevice9* device = GetDevice();
    IDirect3DSurface9* back = nullptr;
    if (device == nullptr || FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        return 0;
    }
    // The real back buffer description is used, not g_sizes, so the result covers the whole
    // surface whatever the viewport size is set to.
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    back->Release();
    return SetViewport(0, 0, static_cast<std::int32_t>(desc.Width), static_cast<std::int32_t>(desc.Height));
}

int SetDefaultViewport()
{
    // Without a target the viewport is centred on the display: a 1920 x 1080 viewport on a 1920 x
    // 1200 display starts at (0, 60). A target is covered from its top left corner at the render
    // size.
    if (Binding().currentTarget == nullptr) {
        const cSize& v = g_sizes.viewport;
        return SetViewport((GetDisplayWidth() - v.width) / 2, (GetDisplayHeight() - v.height) / 2, v.width, v.height);
    }
    return SetViewport(0, 0, g_sizes.render.width, g_sizes.render.height);
}

int SetViewportLogical(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, float minZ, float maxZ)
{
    const cSize& r = g_sizes.render;
    const cSize& l = g_sizes.logical;
    // Position and size are scaled and truncated separately, each axis with its own ratio, so the
    // logical and render aspects may differ.
    return SetViewport(Scale(x, r.width, l.width), Scale(y, r.height, l.height), Scale(w, r.width, l.width),
                       Scale(h, r.height, l.height), minZ, maxZ);
}

int SetViewportLogical(const cLogicalViewport& v)
{
    return SetViewportLogical(v.x, v.y, v.w, v.h, v.minZ, v.maxZ);
}

int Clear(D3DCOLOR color, float z, DWORD stencil, DWORD flags)
{
    IDirect3DDevice9* device = GetDevice();
    return device != nullptr && SUCCEEDED(device->Clear(0, nullptr, flags, color, z, stencil)) ? 1 : 0;
}

int ClearRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, D3DCOLOR color, float z, DWORD stencil,
              DWORD flags)
{
    IDirect3DDevice9* device = GetDevice();
    // The device expects exclusive right and bottom edges, so the width and height are added to
    // the corner: x = 10, w = 20 clears columns 10 to 29.
    const RECT rect{x, y, x + w, y + h};
    return device != nullptr && SUCCEEDED(device->Clear(1, &rect, flags, color, z, stencil)) ? 1 : 0;
}

int ClearRectLogical(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, D3DCOLOR color, float z,
                     DWORD stencil, DWORD flags)
{
    const cSize& r = g_sizes.render;
    const cSize& l = g_sizes.logical;
    const std::int32_t left = Scale(x, r.width, l.width);
    const std::int32_t top = Scale(y, r.height, l.height);
    return ClearRect(left, top, Scale(w, r.width, l.width), Scale(h, r.height, l.height), color, z, stencil, flags);
}

// Inputs: the target to draw into. State: the current target, the depth
// surfaces, the extra targets. Output: the previous target resolved, the
// target's surface and a depth surface that fits it bound, the viewport
// reset; a target bound again only drops the extra targets.
void SetRenderTarget(cTargetTexture* target)
{
    cBinding& b = Binding();
    if (target == nullptr) {
        return;
    }
    // For a target that is already current no surface or depth is bound; only the extra targets
    // are dropped and the viewport is recomputed.
    if (!MakeCurrent(b, target)) {
        UnbindExtraTargets();
        SetDefaultViewport();
        return;
    }
    IDirect3DSurface9* surface = TargetSurface(target);
    IDirect3DDevice9* device = GetDevice();
    if (surface == nullptr || device == nullptr) {
        // The surface can exist while the device is null, so its reference has to be given back on
        // this path too.
        ReleaseSurface(surface);
        return;
    }
    if (SUCCEEDED(device->SetRenderTarget(0, surface))) {
        const std::int32_t w = g_sizes.render.width, h = g_sizes.render.height;
        bool bound = false;
        // A depth surface must be at least as large as the colour target in both directions, so
        // being short in one is enough to switch to bigDepth.
        if (b.mainDepth.width < w || b.mainDepth.height < h) {
            if (b.bigDepth.width < w || b.bigDepth.height < h) {
                // The new surface is square, with the longer side rounded up to a multiple of 8: a
                // 1100 x 620 target gives (1100 + 7) & ~7 = 1104. It is kept afterwards, so later
                // targets that fit inside it cause no new allocation.
                const std::int32_t side = (std::max(w, h) + 7) & ~7;
                b.bigDepth.Release();
                CreateDepth(b.bigDepth, side, side, false);
            }
            bound = BindDepth(b.bigDepth);
        } else {
            // The choice follows the target's own multisampling, since colour and depth have to
            // agree on it.
            bound = BindDepth(target->IsMultisampled() ? b.msaaDepth : b.mainDepth);
        }
        if (bound) {
            UnbindExtraTargets();
            SetDefaultViewport();
        }
    }
    surface->Release();
}

void SetRenderTargetAt(cTargetTexture* target, int index)
{
    cBinding& b = Binding();
    if (target == nullptr || index < 0 || index >= kExtraTargets) {
        return;
    }
    // An extra target goes into its slot and resolves the one it replaces. Index 0 goes through
    // MakeCurrent instead, so the render size changes only for target 0, and the extra targets
    // stay bound.
    if (index != 0) {
        if (b.extraTargets[index] == target) {
            return;
        }
        if (b.extraTargets[index] != nullptr) {
            b.extraTargets[index]->Resolve();
        }
        b.extraTargets[index] = target;
    } else {
        if (!MakeCurrent(b, target)) {
            SetDefaultViewport();
            return;
        }
    }
    IDirect3DSurface9* surface = TargetSurface(target);
    IDirect3DDevice9* device = GetDevice();
    // Depth and viewport belong to target 0 alone. The index test sits between the two calls, so
    // other indices bind their colour surface and stop there.
    if (surface != nullptr && device != nullptr &&
        SUCCEEDED(device->SetRenderTarget(static_cast<DWORD>(index), surface)) && index == 0 &&
        BindDepth(target->IsMultisampled() ? b.msaaDepth : b.mainDepth)) {
        SetDefaultViewport();
    }
    ReleaseSurface(surface);
    b.extraTargetsBound = true;
}

void UnbindExtraTargets()
{
    cBinding& b = Binding();
    // The flag spares the loop on the common path, where only target 0 was in use.
    if (!b.extraTargetsBound) {
        return;
    }
    IDirect3DDevice9* device = GetDevice();
    // Slot 0 is the current target's and stays bound.
    for (int index = 1; index < kExtraTargets; ++index) {
        if (b.extraTargets[index] != nullptr) {
            if (device != nullptr) {
                device->SetRenderTarget(static_cast<DWORD>(index), nullptr);
            }
            // The slot is detached from the device before its target is resolved, and cleared last
            // so that the same target can be bound there again later.
            b.extraTargets[index]->Resolve();
            b.extraTargets[index] = nullptr;
        }
    }
    b.extraTargetsBound = false;
}

void SetBackBufferTarget()
{
    cBinding& b = Binding();
    // Back buffer drawing uses the viewport size as render size, so logical coordinates scale to
    // the picture area and not to the full display.
    g_sizes.render = g_sizes.viewport;
    if (b.currentTarget != nullptr) {
        b.currentTarget->Resolve();
    }
    // Cleared after the resolve, so that SetDefaultViewport and CopyCurrentToTexture take their
    // centred back buffer path from here on.
    b.currentTarget = nullptr;
    if (BindBackBuffer()) {
        UnbindExtraTargets();
    }
}

void ForceBackBuffer()
{
    cBinding& b = Binding();
    // Calls do not nest: a second one changes nothing, and a single RestoreTarget ends the forced
    // state.
    if (b.backBufferForced) {
        return;
    }
    b.backBufferForced = true;
    // currentTarget is left in place so that RestoreTarget knows what to go back to. With no
    // target the back buffer is already the one in use and nothing has to be bound.
    if (b.currentTarget != nullptr) {
        g_sizes.render = g_sizes.viewport;
        BindBackBuffer();
        UnbindExtraTargets();
        SetDefaultViewport();
    }
}

void RestoreTarget()
{
    cBinding& b = Binding();
    if (!b.backBufferForced) {
        return;
    }
    b.backBufferForced = false;
    if (b.currentTarget != nullptr) {
        SetRenderTarget(b.currentTarget);
    }
    UnbindExtraTargets();
    SetDefaultViewport();
}

cTargetTexture* GetCurrentTarget()
{
    return Binding().currentTarget;
}

HRESULT GetCurrentTargetSurface(IDirect3DSurface9** out)
{
    cBinding& b = Binding();
    *out = nullptr;
    // While the back buffer is forced, currentTarget does not name the surface being drawn into,
    // so the back buffer is returned instead. Either way the caller has to release what it
    // receives.
    if (b.currentTarget != nullptr && !b.backBufferForced) {
        *out = TargetSurface(b.currentTarget);
        return *out != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
    }
    IDirect3DDevice9* device = GetDevice();
    return device != nullptr ? device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, out) : D3DERR_INVALIDCALL;
}

int BindMainDepth()
{
    // The depth test states are set even if the binding fails; the return value reports the
    // binding only.
    const bool ok = BindDepth(Binding().mainDepth);
    SetZEnable(1);
    SetZFunc(D3DCMP_LESSEQUAL);
    return ok ? 1 : 0;
}

int CreateDepthSurfaces()
{
    cBinding& b = Binding();
    // Releasing first also forgets the current and extra targets, so a target has to be bound
    // again after this call.
    ReleaseDepthSurfaces();
    CreateDepth(b.mainDepth, g_sizes.render.width, g_sizes.render.height, false);
    CreateDepth(b.msaaDepth, g_sizes.render.width, g_sizes.render.height, true);
    CreateDepth(b.bigDepth, kBigDepthStartSize, kBigDepthStartSize, false);
    BindMainDepth();
    return 1;
}

// Resizes the two screen-sized surfaces to the display. Unlike CreateDepthSurfaces it keeps
// bigDepth and the recorded targets.
void RecreateDepthSurfaces()
{
    cBinding& b = Binding();
    b.mainDepth.Release();
    b.msaaDepth.Release();
    CreateDepth(b.mainDepth, GetDisplayWidth(), GetDisplayHeight(), false);
    CreateDepth(b.msaaDepth, GetDisplayWidth(), GetDisplayHeight(), true);
    BindMainDepth();
}

void ReleaseDepthSurfaces()
{
    cBinding& b = Binding();
    b.mainDepth.Release();
    b.msaaDepth.Release();
    b.bigDepth.Release();
    // The targets are forgotten without being resolved, and the flags go back to their starting
    // values, so the next SetRenderTarget treats any target as new.
    b.currentTarget = nullptr;
    b.backBufferForced = false;
    b.extraTargetsBound = false;
    for (cTargetTexture*& t : b.extraTargets) {
        t = nullptr;
    }
}

cDepthSurface& GetMainDepth() { return Binding().mainDepth; }
cDepthSurface& GetMsaaDepth() { return Binding().msaaDepth; }
cDepthSurface& GetBigDepth() { return Binding().bigDepth; }

int CopyCurrentToTarget(cTargetTexture* target, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    IDirect3DSurface9* from = nullptr;
    GetCurrentTargetSurface(&from);
    // The rectangle is in pixels of the surface drawn into, with no viewport offset added. The
    // copy lands at the target's top left corner at the same size.
    const RECT source{x, y, x + w, y + h};
    const RECT dest{0, 0, w, h};
    return StretchAndRelease(from, &source, TargetSurface(target), &dest);
}

int CopyCurrentToTexture(const cTextureBank& holder, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                         std::int32_t dx, std::int32_t dy)
{
    IDirect3DSurface9* from = nullptr;
    GetCurrentTargetSurface(&from);
    // On the back buffer the caller's coordinates count from the centred viewport. With a 1920 x
    // 1080 viewport on a 1920 x 1200 display, y = 0 reads from row 60.
    if (Binding().currentTarget == nullptr) {
        x += (GetDisplayWidth() - g_sizes.viewport.width) / 2;
        y += (GetDisplayHeight() - g_sizes.viewport.height) / 2;
    }
    const RECT source{x, y, x + w, y + h};
    const RECT dest{dx, dy, dx + w, dy + h};
    return StretchAndRelease(from, &source, Level0Surface(holder.GetTextureObject(0)), &dest);
}

int CopyTextureToTarget(cTargetTexture* target, const cTextureBank& holder)
{
    // With no rectangles the whole source level is fitted to the whole target, scaling by point
    // sampling if their sizes differ.
    return StretchAndRelease(Level0Surface(holder.GetTextureObject(0)), nullptr, TargetSurface(target), nullptr);
}

int ReadBackCurrent(cLockableTexture& readback)
{
    IDirect3DDevice9* device = GetDevice();
    IDirect3DSurface9* from = nullptr;
    GetCurrentTargetSurface(&from);
    IDirect3DSurface9* to = Level0Surface(readback.view.GetTextureObject(0));
    // GetRenderTargetData copies without scaling or conversion, so the readback texture must have
    // the size and format of the surface drawn into.
    const bool ok = device != nullptr && from != nullptr && to != nullptr &&
                    SUCCEEDED(device->GetRenderTargetData(from, to));
    ReleaseSurface(from);
    ReleaseSurface(to);
    return ok ? 1 : 0;
}

} // namespace Hw
