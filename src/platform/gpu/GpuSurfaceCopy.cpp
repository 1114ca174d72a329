/*
 * Copies pixels between the CPU storage of two surfaces, either one rectangle row by row or the
 * whole storage at once, where a fill still pending on the source may be passed on instead of
 * copied.
 */
#include "platform/gpu/GpuSurfaceCopy.h"

#include "platform/gpu/GpuFormat.h"

#include <algorithm>
#include <cstring>

void GpuCopySurfaceRect(const IDirect3DSurface9* from, const RECT& s, IDirect3DSurface9* to, POINT at)
{
    const D3DFORMAT format = from->Format();
    // The source's format is used for both sides and must be one GpuFindFormat knows, as `info` is
    // used unchecked.
    const cGpuFormatInfo* info = GpuFindFormat(format);
    const std::int32_t align = info->compressed ? 4 : 1;
    const std::size_t rowBytes = GpuRowPitch(format, static_cast<std::uint32_t>(s.right - s.left));
    // The pitch of a row as wide as the left edge serves as the byte offset of that edge.
    const std::size_t skipFrom = GpuRowPitch(format, static_cast<std::uint32_t>(s.left));
    const std::size_t skipTo = GpuRowPitch(format, static_cast<std::uint32_t>(at.x));
    const std::uint32_t rows = GpuRowCount(format, static_cast<std::uint32_t>(s.bottom - s.top));
    for (std::uint32_t r = 0; r < rows; ++r) {
        // Compressed rows are rows of 4x4 blocks: top 8 is block row 2 there, but row 8 in an
        // uncompressed surface.
        const std::size_t fromRow = static_cast<std::size_t>(s.top / align + r);
        const std::size_t toRow = static_cast<std::size_t>(at.y / align + r);
        std::memcpy(to->Bits() + toRow * to->Pitch() + skipTo, from->Bits() + fromRow * from->Pitch() + skipFrom,
                    rowBytes);
    }
}

void GpuCopySurfaceWhole(const IDirect3DSurface9* from, IDirect3DSurface9* to)
{
    std::size_t bytes = 0;
    const std::uint8_t* fill = from->PendingFill(&bytes);
    // FillWhole stands last so that it is tried only once format and size match; if it declines,
    // the bytes are copied below.
    if (fill != nullptr && from->Format() == to->Format() && from->Width() == to->Width() &&
        from->Height() == to->Height() && to->FillWhole(fill, bytes)) {
        return;
    }
    std::memcpy(to->Bits(), from->Bits(), std::min(from->Bytes(), to->Bytes()));
}
