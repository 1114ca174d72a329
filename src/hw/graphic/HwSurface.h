/*
 * Declares two classes that each hold one Direct3D surface with the parameters needed to rebuild
 * it, so OnLost followed by OnReset needs nothing from the user. The Direct3D enum values are kept
 * as plain integers and cast back when the surface is made again.
 */
#pragma once
// Surfaces that live in video memory and are made again after a device
// reset: depth-stencil surfaces and render-target surfaces.

#include "hw/graphic/HwDeviceResource.h"
#include "platform/gpu/GpuDevice.h"

#include <cstdint>

namespace Hw {

class cDepthSurface : public cDeviceResource {
public:
    cDepthSurface() = default;
    ~cDepthSurface() override;
    // The destructor releases a raw pointer, so a copy would release the same surface twice.
    cDepthSurface(const cDepthSurface&) = delete;
    cDepthSurface& operator=(const cDepthSurface&) = delete;

    bool Create(std::int32_t w, std::int32_t h, D3DFORMAT fmt, D3DMULTISAMPLE_TYPE msType, DWORD msQuality,
                int discardFlag);
    int OnReset() override;
    void OnLost(int keepSource) override;
    // OnLost and off the device-resource list.
    void Release();
    // No reference is added and the pointer goes stale at OnLost, so fetch it again after a reset.
    IDirect3DSurface9* GetSurface() const { return surface; }

    std::int32_t width = 0, height = 0, format = 0, multisampleType = 0, multisampleQuality = 0, discard = 0;
    IDirect3DSurface9* surface = nullptr;
};

class cRenderSurface : public cDeviceResource {
public:
    cRenderSurface() = default;
    ~cRenderSurface() override;
    cRenderSurface(const cRenderSurface&) = delete;
    cRenderSurface& operator=(const cRenderSurface&) = delete;

    bool Create(std::int32_t w, std::int32_t h, D3DFORMAT fmt, D3DMULTISAMPLE_TYPE msType, DWORD msQuality,
                int lockableFlag);
    int OnReset() override;
    void OnLost(int keepSource) override;
    void Release();
    IDirect3DSurface9* GetSurface() const { return surface; }

    std::int32_t width = 0, height = 0, format = 0, multisampleType = 0, multisampleQuality = 0, lockable = 0;
    IDirect3DSurface9* surface = nullptr;
    // Optional pixels for refilling surface; owned here, since OnLost(0) releases it.
    IDirect3DSurface9* sourceSurface = nullptr;

private:
    bool Make();
};

} // namespace Hw
