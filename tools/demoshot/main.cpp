// demoshot AREA: reads the root window of the X display in DISPLAY and
// takes the demo picture's whole-window reading (demodata/DemoPicture.h):
// prints "mean M costume C floor (R, G, B)" and exits 0 when the mean is
// above its floor, the costume shows and the floor band is the lit floor of
// AREA ("stone" or "green"), 1 when not, 2 when the window cannot be read.

#include "demodata/DemoPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    const bool stone = argc == 2 && std::strcmp(argv[1], "stone") == 0;
    const bool green = argc == 2 && std::strcmp(argv[1], "green") == 0;
    if (!stone && !green) {
        std::fprintf(stderr, "usage: demoshot stone|green\n");
        return 2;
    }
    demodata::cPicture picture;
    if (!ReadRoot(&picture)) {
        std::fprintf(stderr, "demoshot: cannot read the root window of the display\n");
        return 2;
    }
    const demodata::cWindowReading r = demodata::ReadWindow(picture);
    std::printf("mean %.1f costume %d floor %s\n", r.meanBrightness, r.costumeTexels,
                demodata::Describe(r.floor).c_str());
    const bool floor = stone ? demodata::IsStoneFloor(r.floor) : demodata::IsGreenFloor(r.floor);
    return r.meanBrightness > demodata::kMinMeanBrightness && r.costumeTexels >= demodata::kMinCostumeTexels && floor
               ? 0
               : 1;
}
