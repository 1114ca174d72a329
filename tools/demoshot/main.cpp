// demoshot AREA: reads the root window of the X display in DISPLAY and
// takes the demo picture's whole-window reading (demodata/DemoPicture.h):
// prints "mean M costume C floor (R, G, B)" and exits 0 when the mean is
// above its floor, the costume shows and the floor band is the lit floor of
// AREA ("stone" or "green"), 1 when not, 2 when the window cannot be read.
// demoshot hash [PPM]: prints a hash of the whole window's pixels (two
// pictures of a still window give the same) and exits 0, or 2 when it
// cannot be read; with PPM the picture is also written there.
// demoshot rect X0 Y0 X1 Y1: the half-open rectangle of the window (pixels,
// rows from the top): prints "mean (R, G, B) hash H costume C soldier S"
// (the costume's and the soldier's texels in it) and exits 0
// when its mean colour is lit, 1 when not, 2 when the window cannot be read
// or the rectangle is empty or outside it.

#include "demodata/DemoPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool ReadRoot(demodata::cPicture* out)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes a;
    XImage* image = XGetWindowAttributes(display, root, &a) != 0
                        ? XGetImage(display, root, 0, 0, static_cast<unsigned>(a.width),
                                    static_cast<unsigned>(a.height), AllPlanes, ZPixmap)
                        : nullptr;
    if (image != nullptr) {
        out->width = a.width;
        out->height = a.height;
        out->pixels.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                out->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)] =
                    0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

// FNV-1a over the pixels of the rectangle.
std::uint64_t HashPixels(const demodata::cPicture& picture, const demodata::cPixelRect& r)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint32_t p =
                picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(x)];
            for (int b = 0; b < 4; ++b)
                h = (h ^ ((p >> (8 * b)) & 0xFFu)) * 1099511628211ull;
        }
    return h;
}

// A whole number of 0 to 16384, or -1.
int Coordinate(const char* text)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return end != text && *end == 0 && v >= 0 && v <= 16384 ? static_cast<int>(v) : -1;
}

bool WritePpm(const demodata::cPicture& picture, const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height) > 0;
    for (const std::uint32_t p : picture.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        ok = ok && std::fwrite(rgb, 1, 3, f) == 3;
    }
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool stone = argc == 2 && std::strcmp(argv[1], "stone") == 0;
    const bool green = argc == 2 && std::strcmp(argv[1], "green") == 0;
    const bool hash = (argc == 2 || argc == 3) && std::strcmp(argv[1], "hash") == 0;
    const bool rect = argc == 6 && std::strcmp(argv[1], "rect") == 0;
    if (!stone && !green && !hash && !rect) {
        std::fprintf(stderr, "usage: demoshot stone|green|hash [PPM]|rect X0 Y0 X1 Y1\n");
        return 2;
    }
    demodata::cPicture picture;
    if (!ReadRoot(&picture)) {
        std::fprintf(stderr, "demoshot: cannot read the root window of the display\n");
        return 2;
    }
    if (hash) {
        if (argc == 3 && !WritePpm(picture, argv[2])) {
            std::fprintf(stderr, "demoshot: cannot write %s\n", argv[2]);
            return 2;
        }
        std::printf("%016llx\n", static_cast<unsigned long long>(
                                     HashPixels(picture, {0, 0, picture.width, picture.height})));
        return 0;
    }
    if (rect) {
        const demodata::cPixelRect r{Coordinate(argv[2]), Coordinate(argv[3]), Coordinate(argv[4]), Coordinate(argv[5])};
        if (r.x0 < 0 || r.y0 < 0 || r.x1 > picture.width || r.y1 > picture.height || r.x0 >= r.x1 || r.y0 >= r.y1) {
            std::fprintf(stderr, "demoshot: the rectangle %s %s %s %s is empty or outside the %d x %d window\n",
                         argv[2], argv[3], argv[4], argv[5], picture.width, picture.height);
            return 2;
        }
        const demodata::cRgb mean = demodata::MeanColour(picture, r);
        std::printf("mean %s hash %016llx costume %d soldier %d\n", demodata::Describe(mean).c_str(),
                    static_cast<unsigned long long>(HashPixels(picture, r)), demodata::CostumeTexels(picture, r),
                    demodata::SoldierTexels(picture, r));
        return demodata::IsLit(mean) ? 0 : 1;
    }
    const demodata::cWindowReading r = demodata::ReadWindow(picture);
    std::printf("mean %.1f costume %d floor %s\n", r.meanBrightness, r.costumeTexels,
                demodata::Describe(r.floor).c_str());
    const bool floor = stone ? demodata::IsStoneFloor(r.floor) : demodata::IsGreenFloor(r.floor);
    // The least costume count is of a 1280 x 720 window: a smaller window
    // holds the figure in proportionally fewer pixels.
    const long long least = static_cast<long long>(demodata::kMinCostumeTexels) * picture.width * picture.height /
                            (1280LL * 720LL);
    return r.meanBrightness > demodata::kMinMeanBrightness && r.costumeTexels >= least && floor
               ? 0
               : 1;
}
