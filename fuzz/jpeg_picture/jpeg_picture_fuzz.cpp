// Start-up picture: decode the file image as the start-up window does and
// read the corners of what it would show (a whole pass over a picture of
// 16384 a side would only time the harness).

#include "platform/window/JpegPicture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Platform::RgbPicture picture;
    if (!Platform::DecodeJpeg(data, size, picture)) {
        if (picture.width != 0 || picture.height != 0 || !picture.pixels.empty())
            std::abort();
        return 0;
    }
    if (picture.width <= 0 || picture.height <= 0 || picture.width > Platform::kMaxJpegSide ||
        picture.height > Platform::kMaxJpegSide ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
        std::abort();
    const std::size_t row = static_cast<std::size_t>(picture.width) * 3;
    volatile std::uint8_t sink = picture.pixels[0] ^ picture.pixels[row - 1] ^
                                 picture.pixels[picture.pixels.size() - row] ^ picture.pixels.back();
    (void)sink;
    return 0;
}
