// Start-up picture: decode the file image as the start-up window does and
// read every pixel it would show.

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
    unsigned sum = 0;
    for (std::uint8_t p : picture.pixels)
        sum += p;
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
