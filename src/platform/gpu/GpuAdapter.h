#pragma once
// The adapters and display modes the factory reports. They come from a
// query that the window layer installs (the displays it sees); without one a
// single adapter with a fixed mode table stands in, so nothing needs a display.

#include "platform/gpu/GpuTypes.h"

#include <functional>
#include <string>
#include <vector>

struct cGpuAdapterInfo {
    std::string description;
    HMONITOR monitor = nullptr;
    D3DDISPLAYMODE current{};
    std::vector<D3DDISPLAYMODE> modes;
    DWORD vertexShaderVersion = 0xFFFE0300;
    DWORD pixelShaderVersion = 0xFFFF0300;
    // Multisample types offered for render targets, with their quality levels.
    std::vector<D3DMULTISAMPLE_TYPE> multisampleTypes;
    DWORD multisampleQualities = 1;
    std::uint64_t videoMemoryBytes = 512ull << 20;
};

using GpuAdapterQuery = std::function<std::vector<cGpuAdapterInfo>()>;

// Installs the query the next factory reads (an empty one restores the
// stand-in); returns the previous query.
GpuAdapterQuery GpuSetAdapterQuery(GpuAdapterQuery query);
// The adapters a new factory sees.
std::vector<cGpuAdapterInfo> GpuQueryAdapters();
