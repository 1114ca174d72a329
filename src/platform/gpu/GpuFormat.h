#pragma once
// Storage layout of the surface formats: texel or block size, pitch and the
// byte size of a level.

#include "platform/gpu/GpuTypes.h"

#include <cstddef>

struct cGpuFormatInfo {
    D3DFORMAT format;
    const char* name;
    std::uint32_t blockBytes; // bytes per texel, or per 4 x 4 block when compressed
    bool compressed;
    bool depth;
    bool renderable;
};

// The layout of a format; null for a format the device does not offer.
const cGpuFormatInfo* GpuFindFormat(D3DFORMAT format);
const char* GpuFormatName(D3DFORMAT format);

// Bytes from one row (of blocks, when compressed) to the next.
std::size_t GpuRowPitch(D3DFORMAT format, std::uint32_t width);
// Rows of the level: the height, or the number of block rows.
std::uint32_t GpuRowCount(D3DFORMAT format, std::uint32_t height);
std::size_t GpuLevelBytes(D3DFORMAT format, std::uint32_t width, std::uint32_t height);
// Whether every channel of the format is one byte (so texels filter bytewise).
bool GpuHasByteChannels(D3DFORMAT format);
// Levels of a full chain down to 1 x 1.
std::uint32_t GpuFullChainLevels(std::uint32_t width, std::uint32_t height);
