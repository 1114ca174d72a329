/*
 * Reduces a picture to a few numbers and judges them. Each reading of pixels goes through ForEach,
 * which clips the rectangle and hands every pixel's channels to a lambda that adds to the caller's
 * local sums. The colour tests work on such a mean, not on single pixels, and ReadWindow gathers
 * three readings, each with its own walk over the picture.
 */
#include "demodata/DemoPicture.h"

#include <algorithm>
#include <cstdio>

namespace demodata {
namespace {

struct cChannels {
    int r, g, b;
};

// The top byte (alpha) is dropped: 0xFF804020 gives 128, 64, 32.
cChannels Channels(std::uint32_t p)
{
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

// A rectangle wholly outside collapses to no width or height: x 700..800 in a picture 640 wide
// becomes 640..640, so ForEach visits nothing.
cPixelRect Clip(const cPicture& picture, const cPixelRect& r)
{
    return {std::clamp(r.x0, 0, picture.width), std::clamp(r.y0, 0, picture.height), std::clamp(r.x1, 0, picture.width),
            std::clamp(r.y1, 0, picture.height)};
}

// Needs at least width * height pixels. The index is widened before multiplying, so a large
// picture cannot overflow int.
template <typename F>
void ForEach(const cPicture& picture, const cPixelRect& rect, F f)
{
    const cPixelRect r = Clip(picture, rect);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            f(Channels(picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                      static_cast<std::size_t>(x)]));
}

double Max(const cRgb& c)
{
    return std::max({c.r, c.g, c.b});
}

} // namespace

double MeanBrightness(const cPicture& picture)
{
    double sum = 0;
    std::size_t n = 0;
    ForEach(picture, {0, 0, picture.width, picture.height}, [&](const cChannels& c) {
        sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        ++n;
    });
    return n != 0 ? sum / static_cast<double>(n) : 0.0;
}

int CostumeTexels(const cPicture& picture, const cPixelRect& rect)
{
    int n = 0;
    ForEach(picture, rect, [&](const cChannels& c) {
        // Whole-number ratios: red above 1.6 green, green above 1.8 blue. (200, 100, 50) counts;
        // (200, 100, 60) does not, as 1000 is below 1080.
        if (c.r >= 48 && 10 * c.r > 16 * c.g && 10 * c.g > 18 * c.b)
            ++n;
    });
    return n;
}

int SoldierTexels(const cPicture& picture, const cPixelRect& rect)
{
    int n = 0;
    ForEach(picture, rect, [&](const cChannels& c) {
        if (c.g > 40 && c.g > c.r + 10 && c.g > c.b + 10)
            ++n;
    });
    return n;
}

cRgb MeanColour(const cPicture& picture, const cPixelRect& rect)
{
    cRgb sum;
    std::size_t n = 0;
    ForEach(picture, rect, [&](const cChannels& c) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        ++n;
    });
    if (n == 0)
        return {};
    const auto d = static_cast<double>(n);
    return {sum.r / d, sum.g / d, sum.b / d};
}

bool IsLit(const cRgb& c)
{
    return Max(c) >= kMinFloorChannel;
}

bool IsStoneFloor(const cRgb& c)
{
    const double lo = std::min({c.r, c.g, c.b});
    return IsLit(c) && lo * 1.25 >= Max(c);
}

bool IsGreenFloor(const cRgb& c)
{
    return IsLit(c) && c.g >= 1.25 * c.r && c.g >= 1.25 * c.b;
}

std::string Describe(const cRgb& c)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
    return text;
}

cPixelRect FloorBand(int width, int height)
{
    // Multiplying before dividing keeps the percentages in whole numbers: 640 x 480 gives columns
    // 192..448, rows 384..456.
    return {width * 30 / 100, height * 80 / 100, width * 70 / 100, height * 95 / 100};
}

cWindowReading ReadWindow(const cPicture& picture)
{
    cWindowReading r;
    r.meanBrightness = MeanBrightness(picture);
    r.costumeTexels = CostumeTexels(picture, {0, 0, picture.width, picture.height});
    r.floor = MeanColour(picture, FloorBand(picture.width, picture.height));
    return r;
}

} // namespace demodata
