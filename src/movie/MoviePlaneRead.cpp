/*
 * Copies a plane texture's texels into plain memory and folds planes into one 32-bit hash.
 */
#include "movie/MoviePlaneRead.h"

bool MovieReadPlane(const cTextureBank* plane, std::vector<std::uint8_t>* out)
{
    out->clear();
    IDirect3DBaseTexture9* base = plane ? plane->GetTexture(0) : nullptr;
    if (!base || base->GetType() != D3DRTYPE_TEXTURE)
        return false;
    auto* texture = static_cast<IDirect3DTexture9*>(base);
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return false;
    const std::size_t width = plane->GetWidth(0), pitch = static_cast<std::size_t>(locked.Pitch);
    // Locked rows lie pitch bytes apart: at width 100 and pitch 128, the last 28 bytes of each row
    // are left out.
    for (UINT y = 0; y < plane->GetHeight(0); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + std::size_t(y) * pitch;
        out->insert(out->end(), row, row + width);
    }
    texture->UnlockRect(0);
    return true;
}

std::uint32_t MoviePictureHash(const std::vector<std::uint8_t>* planes, int count)
{
    // The product wraps modulo 2^32. Plane borders are not hashed, and no planes at all give this
    // start value.
    std::uint32_t hash = 2166136261u;
    for (int p = 0; p < count; ++p)
        for (const std::uint8_t b : planes[p]) {
            hash ^= b;
            hash *= 16777619u;
        }
    return hash;
}
