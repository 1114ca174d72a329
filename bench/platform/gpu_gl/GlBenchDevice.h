/*
 * Open makes a backend on a headless GL context, hands it to a Direct3D 9 factory and creates a
 * windowed device of the given size. Callers use the device only after Open has returned true, and
 * read statistics straight from the backend.
 */
#pragma once
// A device on a GL backend with a headless context, for the benchmarks.

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/gl/GlBackend.h"

#include <memory>

struct cGlBenchDevice {
    std::shared_ptr<cGlBackend> backend;
    IDirect3D9Ex* factory = nullptr;
    IDirect3DDevice9Ex* device = nullptr;

    // False when no GL context or device can be made.
    bool Open(UINT width, UINT height, cGlBackendOptions options = {})
    {
        backend = cGlBackend::Create(GlCreateHeadlessContext(), options);
        // Leaves factory and device null, so the destructor has nothing to release.
        if (!backend) {
            return false;
        }
        Direct3DCreate9Ex(D3D_SDK_VERSION, &factory);
        // The lambda captures this copy by value, so the maker holds its own share of the backend
        // and returns the same one that callers see here.
        auto use = backend;
        factory->SetBackendMaker([use] { return use; });
        D3DPRESENT_PARAMETERS params{};
        params.BackBufferWidth = width;
        params.BackBufferHeight = height;
        params.BackBufferFormat = D3DFMT_A8R8G8B8;
        params.Windowed = TRUE;
        return SUCCEEDED(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                                 &params, nullptr, &device));
    }
    ~cGlBenchDevice()
    {
        if (device != nullptr) {
            device->Release();
        }
        if (factory != nullptr) {
            factory->Release();
        }
    }
};
