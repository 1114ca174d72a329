/*
 * Copies decoded planes into textures and back out, and hashes them. Writing and reading both
 * treat a texel as one byte, step through the texture by the pitch the lock reports, and unlock it
 * once they are done.
 */
#include "movie/MoviePlanes.h"

#include <algorithm>
#include <cstring>

bool MovieWritePlane(IDirect3DTexture9* texture, int plane, std::size_t width, std::size_t height,
                     const std::uint8_t* from, std::size_t size, std::size_t pitch)
{
    // D3DLOCK_DISCARD needs a dynamic texture. It spares waiting for the GPU, but the old texels
    // are lost.
    D3DLOCKED_RECT locked{};
    if (!texture || FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD)))
        return false;
    auto* to = static_cast<std::uint8_t*>(locked.pBits);
    const std::size_t toPitch = static_cast<std::size_t>(locked.Pitch);
    if (from) {
        const std::size_t fromPitch = pitch ? pitch : width;
        // Only rows that size holds in full are copied: 1000 bytes at a pitch of 128 give 7. A
        // zero pitch and width give 0 rows instead of a division by zero.
        const std::size_t rows = std::min(height, fromPitch ? size / fromPitch : 0);
        CopyTexelRows(to, toPitch, from, fromPitch, width, rows);
    } else {
        for (std::size_t y = 0; y < height; ++y)
            std::memset(to + y * toPitch, plane == 3 ? 0xFF : 0, width);
    }
    texture->UnlockRect(0);
    return true;
}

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
    // The padding between width and pitch is dropped, so out ends up with exactly width x height
    // bytes.
    for (UINT y = 0; y < plane->GetHeight(0); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + std::size_t(y) * pitch;
        out->insert(out->end(), row, row + width);
    }
    texture->UnlockRect(0);
    return true;
}

std::uint32_t MoviePictureHash(const std::vector<std::uint8_t>* planes, int count)
{
    // Only the bytes and their order count: the same bytes divided differently among the planes
    // hash alike.
    std::uint32_t hash = 2166136261u;
    for (int p = 0; p < count; ++p)
        for (const std::uint8_t b : planes[p]) {
            hash ^= b;
            hash *= 16777619u;
        }
    return hash;
}
