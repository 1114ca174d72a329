#pragma once
// The frame texture of a playing movie bound into a texture bank, for the
// layout objects that show a movie. The movie players hand no frame
// textures out yet: every bind fails.

#include <cstdint>

class cTextureBank;

// 1 when the movie with that handle gave its frame texture, else 0.
int MovieBindTexture(cTextureBank& bank, std::uint32_t movieHandle);
