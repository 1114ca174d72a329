#pragma once
// Fixtures for the device tests: a factory and device on the reference
// backend, the DDS writer of the fixture tools, and a writer of small TGA
// files.

#include "fixtures/DdsWriter.h"
#include "platform/gpu/D3DX.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/ref/RefBackend.h"

#include <cstring>
#include <memory>
#include <vector>

namespace gpu_test {

struct cDeviceFixture {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    IDirect3D9Ex* factory = nullptr;
    IDirect3DDevice9Ex* device = nullptr;
    D3DPRESENT_PARAMETERS params{};

    explicit cDeviceFixture(UINT width = 64, UINT height = 32)
    {
        Direct3DCreate9Ex(D3D_SDK_VERSION, &factory);
        auto backendRef = backend;
        factory->SetBackendMaker([backendRef] { return backendRef; });
        params.BackBufferWidth = width;
        params.BackBufferHeight = height;
        params.BackBufferFormat = D3DFMT_A8R8G8B8;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.Windowed = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D24S8;
        params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
        factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &params, nullptr,
                                &device);
    }
    ~cDeviceFixture()
    {
        if (device != nullptr) {
            device->Release();
        }
        factory->Release();
    }
};

inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    std::memcpy(&out[at], &v, 4);
}

using fixtures::cDdsSpec;
using fixtures::WriteDds;

// An uncompressed true-colour TGA; texel (x, y) counted from the top is
// B = x, G = y, R = 0x80, A = 0x40 (32-bit only). Rows are stored bottom-up
// unless `topOrigin`.
inline std::vector<std::uint8_t> WriteTga(std::uint16_t width, std::uint16_t height, std::uint8_t bits,
                                          bool topOrigin = false)
{
    std::vector<std::uint8_t> out(18, 0);
    out[0] = 3; // an image id, skipped by readers
    out[2] = 2;
    std::memcpy(&out[12], &width, 2);
    std::memcpy(&out[14], &height, 2);
    out[16] = bits;
    out[17] = static_cast<std::uint8_t>((topOrigin ? 0x20 : 0) | (bits == 32 ? 8 : 0));
    for (const char c : {'i', 'd', '!'}) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    for (int row = 0; row < height; ++row) {
        const int y = topOrigin ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<std::uint8_t>(x));
            out.push_back(static_cast<std::uint8_t>(y));
            out.push_back(0x80);
            if (bits == 32) {
                out.push_back(0x40);
            }
        }
    }
    return out;
}

inline std::uint32_t Texel32(IDirect3DSurface9* surface, UINT x, UINT y)
{
    std::uint32_t v;
    std::memcpy(&v, surface->Bits() + y * surface->Pitch() + x * 4, 4);
    return v;
}

} // namespace gpu_test
