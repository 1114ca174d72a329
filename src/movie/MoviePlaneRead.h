#pragma once
// Reading a movie plane texture back (checks and the developer's movie log)
// and the hash of a picture's planes.

#include "hw/graphic/cTextureBank.h"

#include <cstdint>
#include <vector>

// The texels of texture 0 of the holder, row after row without padding;
// false when it cannot be locked.
bool MovieReadPlane(const cTextureBank* plane, std::vector<std::uint8_t>* out);

// FNV-1a over the planes one after another.
std::uint32_t MoviePictureHash(const std::vector<std::uint8_t>* planes, int count);
