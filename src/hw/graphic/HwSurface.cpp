/*
 * Creates depth-stencil and render-target surfaces on the current device and makes them again from
 * stored parameters. A successful Create puts the object on the device-resource list. OnLost drops
 * the Direct3D surface while the size and format fields stay, and OnReset builds a new one from
 * them. Release does the work of OnLost and leaves the list, and the destructors call it.
 */
#include "hw/graphic/HwSurface.h"

#include "hw/graphic/HwGraphicDevice.h"

namespace Hw {

namespace {

void ReleaseSurface(IDirect3DSurface9*& surface)
{
    if (surface != nullptr) {
        surface->Release();
        surface = nullptr;
    }
}

} // namespace

cDepthSurface::~cDepthSurface()
{
    Release();
}

bool cDepthSurface::Create(std::int32_t w, std::int32_t h, D3DFORMAT fmt, D3DMULTISAMPLE_TYPE msType,
                           DWORD msQuality, int discardFlag)
{
    // The arguments are stored before they are checked, so a failed Create has already replaced
    // the old values.
    width = w;
    height = h;
    format = static_cast<std::int32_t>(fmt);
    multisampleType = static_cast<std::int32_t>(msType);
    multisampleQuality = static_cast<std::int32_t>(msQuality);
    discard = discardFlag;
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || w <= 0 || h <= 0 ||
        FAILED(device->CreateDepthStencilSurface(static_cast<UINT>(w), static_cast<UINT>(h), fmt, msType, msQuality,
                                                 discardFlag != 0 ? TRUE : FALSE, &surface, nullptr))) {
        surface = nullptr;
        return false;
    }
    AddDeviceResource(this);
    return true;
}

int cDepthSurface::OnReset()
{
    // Drops a surface still held, because the create call below writes a new pointer over the
    // field.
    OnLost(0);
    IDirect3DDevice9* device = GetDevice();
    return device != nullptr && width > 0 && height > 0 &&
                   SUCCEEDED(device->CreateDepthStencilSurface(
                       static_cast<UINT>(width), static_cast<UINT>(height), static_cast<D3DFORMAT>(format),
                       static_cast<D3DMULTISAMPLE_TYPE>(multisampleType), static_cast<DWORD>(multisampleQuality),
                       discard != 0 ? TRUE : FALSE, &surface, nullptr))
               ? 1
               : 0;
}

void cDepthSurface::OnLost(int)
{
    ReleaseSurface(surface);
}

void cDepthSurface::Release()
{
    OnLost(0);
    RemoveDeviceResource(this);
}

cRenderSurface::~cRenderSurface()
{
    Release();
}

// Shared by Create and OnReset. It writes over surface without releasing it, so a surface already
// held must go through OnLost first.
bool cRenderSurface::Make()
{
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || width <= 0 || height <= 0 ||
        FAILED(device->CreateRenderTarget(static_cast<UINT>(width), static_cast<UINT>(height),
                                          static_cast<D3DFORMAT>(format),
                                          static_cast<D3DMULTISAMPLE_TYPE>(multisampleType),
                                          static_cast<DWORD>(multisampleQuality), lockable != 0 ? TRUE : FALSE,
                                          &surface, nullptr))) {
        surface = nullptr;
        return false;
    }
    // A new render target starts with undefined contents. When there is a source, its pixels are
    // copied in; the result of that copy does not affect the return value.
    if (sourceSurface != nullptr) {
        device->UpdateSurface(sourceSurface, nullptr, surface, nullptr);
    }
    return true;
}

bool cRenderSurface::Create(std::int32_t w, std::int32_t h, D3DFORMAT fmt, D3DMULTISAMPLE_TYPE msType,
                            DWORD msQuality, int lockableFlag)
{
    width = w;
    height = h;
    format = static_cast<std::int32_t>(fmt);
    multisampleType = static_cast<std::int32_t>(msType);
    multisampleQuality = static_cast<std::int32_t>(msQuality);
    lockable = lockableFlag;
    if (!Make()) {
        return false;
    }
    // Registration is done here and not in Make, so OnReset does not add the object a second time.
    AddDeviceResource(this);
    return true;
}

int cRenderSurface::OnReset()
{
    return Make() ? 1 : 0;
}

void cRenderSurface::OnLost(int keepSource)
{
    // A nonzero keepSource spares the source, so the next Make can refill the surface from it.
    if (keepSource == 0) {
        ReleaseSurface(sourceSurface);
    }
    ReleaseSurface(surface);
}

void cRenderSurface::Release()
{
    OnLost(0);
    RemoveDeviceResource(this);
}

} // namespace Hw
