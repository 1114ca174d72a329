#pragma once
// JPEG decoding to RGB.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // 3 bytes a pixel, rows top to bottom
};

// Decodes a JPEG file image. False (picture left empty) when the data is not
// a JPEG the decoder accepts or is larger than kMaxJpegSide on a side.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbPicture& out);
constexpr int kMaxJpegSide = 16384;

} // namespace Platform
