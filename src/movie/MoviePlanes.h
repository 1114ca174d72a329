#pragma once
// Movie plane textures: a decoded plane copied into one, read back (checks
// and the developer's movie log), and the hash of a picture's planes.

#include "hw/graphic/cTextureBank.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A width x height plane of size bytes with rows of pitch bytes (0: tight)
// into the locked texture, as far as both reach; null from gives opaque
// alpha (0xFF) for plane 3 and zero otherwise. False when it cannot be
// locked.
bool MovieWritePlane(IDirect3DTexture9* texture, int plane, std::size_t width, std::size_t height,
                     const std::uint8_t* from, std::size_t size, std::size_t pitch);

// The texels of texture 0 of the holder, row after row without padding;
// false when it cannot be locked.
bool MovieReadPlane(const cTextureBank* plane, std::vector<std::uint8_t>* out);

// FNV-1a over the planes one after another.
std::uint32_t MoviePictureHash(const std::vector<std::uint8_t>* planes, int count);
