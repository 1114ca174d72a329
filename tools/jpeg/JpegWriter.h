#pragma once
// Writes small JPEG pictures for tests and fuzz seeds.

#include <cstdint>
#include <vector>

namespace fixtures {

// A grey JPEG of the given size; progressive when asked.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, bool progressive = false);

} // namespace fixtures
