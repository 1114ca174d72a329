#pragma once
// Fixtures for the device tests: a factory and device on the reference
// backend, and writers of small DDS and TGA files.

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

struct cDdsSpec {
    std::uint32_t width = 4, height = 4, levels = 1;
    bool cube = false;
    // Pixel format: a four-character code, or bit count and masks.
    std::uint32_t fourCC = 0;
    std::uint32_t flags = 0x40; // RGB
    std::uint32_t bits = 32, r = 0xFF0000, g = 0xFF00, b = 0xFF, a = 0xFF000000;
    std::uint32_t bytesPerTexel = 4; // 0 for block formats
    std::uint32_t blockBytes = 0;
};

// Header plus every face and level; each level's bytes are filled with
// (face * 16 + level + 1).
inline std::vector<std::uint8_t> WriteDds(const cDdsSpec& spec)
{
    std::vector<std::uint8_t> out(128, 0);
    std::memcpy(out.data(), "DDS ", 4);
    Put32(out, 4, 124);
    Put32(out, 8, 0x1007 | (spec.levels > 1 ? 0x20000 : 0));
    Put32(out, 12, spec.height);
    Put32(out, 16, spec.width);
    Put32(out, 28, spec.levels);
    Put32(out, 76, 32);
    if (spec.fourCC != 0) {
        Put32(out, 80, 0x4);
        Put32(out, 84, spec.fourCC);
    } else {
        Put32(out, 80, spec.flags | (spec.a != 0 ? 0x1 : 0));
        Put32(out, 88, spec.bits);
        Put32(out, 92, spec.r);
        Put32(out, 96, spec.g);
        Put32(out, 100, spec.b);
        Put32(out, 104, spec.a);
    }
    Put32(out, 108, 0x1000 | (spec.levels > 1 ? 0x400008 : 0));
    Put32(out, 112, spec.cube ? 0xFE00 : 0);
    const std::uint32_t faces = spec.cube ? 6 : 1;
    for (std::uint32_t face = 0; face < faces; ++face) {
        for (std::uint32_t level = 0; level < spec.levels; ++level) {
            const std::uint32_t w = std::max(1u, spec.width >> level), h = std::max(1u, spec.height >> level);
            const std::size_t bytes = spec.blockBytes != 0 ? std::size_t{(w + 3) / 4} * ((h + 3) / 4) * spec.blockBytes
                                                           : std::size_t{w} * h * spec.bytesPerTexel;
            out.insert(out.end(), bytes, static_cast<std::uint8_t>(face * 16 + level + 1));
        }
    }
    return out;
}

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
