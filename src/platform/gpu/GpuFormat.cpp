/*
 * Answers layout questions about surface formats from one constant table. Pitch, row count and
 * name each start with a lookup there, and the byte size of a level is the product of pitch and
 * row count. A format missing from the table gets a pitch of 0, so its levels come out at 0 bytes.
 * Nothing here keeps state, so the calls need no lock and no order.
 */
#include "platform/gpu/GpuFormat.h"

namespace {

constexpr cGpuFormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, "A8R8G8B8", 4, false, false, true},
    {D3DFMT_X8R8G8B8, "X8R8G8B8", 4, false, false, true},
    {D3DFMT_R5G6B5, "R5G6B5", 2, false, false, true},
    {D3DFMT_X1R5G5B5, "X1R5G5B5", 2, false, false, true},
    {D3DFMT_A1R5G5B5, "A1R5G5B5", 2, false, false, true},
    {D3DFMT_A4R4G4B4, "A4R4G4B4", 2, false, false, false},
    {D3DFMT_A8, "A8", 1, false, false, false},
    {D3DFMT_A8B8G8R8, "A8B8G8R8", 4, false, false, true},
    {D3DFMT_X8B8G8R8, "X8B8G8R8", 4, false, false, true},
    {D3DFMT_L8, "L8", 1, false, false, false},
    {D3DFMT_A8L8, "A8L8", 2, false, false, false},
    {D3DFMT_D32, "D32", 4, false, true, false},
    {D3DFMT_D24S8, "D24S8", 4, false, true, false},
    {D3DFMT_D24X8, "D24X8", 4, false, true, false},
    {D3DFMT_D16, "D16", 2, false, true, false},
    {D3DFMT_R16F, "R16F", 2, false, false, true},
    {D3DFMT_G16R16F, "G16R16F", 4, false, false, true},
    {D3DFMT_A16B16G16R16F, "A16B16G16R16F", 8, false, false, true},
    {D3DFMT_R32F, "R32F", 4, false, false, true},
    {D3DFMT_G32R32F, "G32R32F", 8, false, false, true},
    {D3DFMT_A32B32G32R32F, "A32B32G32R32F", 16, false, false, true},
    {D3DFMT_DXT1, "DXT1", 8, true, false, false},
    {D3DFMT_DXT3, "DXT3", 16, true, false, false},
    {D3DFMT_DXT5, "DXT5", 16, true, false, false},
};

} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const cGpuFormatInfo* GpuFindFormat(D3DFORMAT format)
{
    for (const cGpuFormatInfo& info : kFormats) {
        if (info.format == format) {
            return &info;
        }
    }
    return nullptr;
}

const char* GpuFormatName(D3DFORMAT format)
{
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (info != nullptr) {
        return info->name;
    }
    // These formats can be named but have no row in the table, and so no layout.
    switch (format) {
    case D3DFMT_UNKNOWN:
        return "UNKNOWN";
    case D3DFMT_INDEX16:
        return "INDEX16";
    case D3DFMT_INDEX32:
        return "INDEX32";
    case D3DFMT_R8G8B8:
        return "R8G8B8";
    default:
        return "?";
    }
}

std::size_t GpuRowPitch(D3DFORMAT format, std::uint32_t width)
{
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (info == nullptr) {
        return 0;
    }
    if (info->compressed) {
        // Rounds up to whole blocks: a DXT1 row 10 texels wide takes (10 + 3) / 4 = 3 blocks, or
        // 24 bytes.
        return static_cast<std::size_t>((width + 3) / 4) * info->blockBytes;
    }
    return static_cast<std::size_t>(width) * info->blockBytes;
}

std::uint32_t GpuRowCount(D3DFORMAT format, std::uint32_t height)
{
    const cGpuFormatInfo* info = GpuFindFormat(format);
    if (info != nullptr && info->compressed) {
        return (height + 3) / 4;
    }
    // A format without a layout also ends up here; its pitch of 0 still makes the level 0 bytes.
    return height;
}

std::size_t GpuLevelBytes(D3DFORMAT format, std::uint32_t width, std::uint32_t height)
{
    return GpuRowPitch(format, width) * GpuRowCount(format, height);
}

std::uint32_t GpuFullChainLevels(std::uint32_t width, std::uint32_t height)
{
    std::uint32_t levels = 1;
    // The longer side decides: 256 x 64 is halved eight times to reach 1, which gives 9 levels. A
    // size of 0 still gives 1.
    std::uint32_t size = width > height ? width : height;
    while (size > 1) {
        size >>= 1;
        ++levels;
    }
    return levels;
}

bool GpuHasByteChannels(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_L8:
    case D3DFMT_A8:
    case D3DFMT_A8L8:
        return true;
    default:
        return false;
    }
}
