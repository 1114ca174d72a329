#pragma once
// Readings of a picture of the demo game (A8R8G8B8 pixels, rows top first),
// shared by the GL test that reads frames back and the tool that reads the
// X root window: the mean brightness, how many pixels in a rectangle show
// the costume's orange checks, and the mean colour of a patch (the floor).

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

struct cPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

// Half-open, in pixels; clipped to the picture when read.
struct cPixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct cRgb {
    double r = 0, g = 0, b = 0;
};

// The floors below are what a frame of the demo must show at the least.
inline constexpr double kMinMeanBrightness = 40.0;
inline constexpr int kMinCostumeTexels = 200;
// A lit floor: its brightest channel at least this.
inline constexpr double kMinFloorChannel = 40.0;

// Mean of 0.299 R + 0.587 G + 0.114 B over the picture (0-255).
double MeanBrightness(const cPicture& picture);
// Pixels of the rectangle that show the costume's orange (red well above
// green, green well above blue): what the lit and filtered checks become.
int CostumeTexels(const cPicture& picture, const cPixelRect& rect);
// Pixels of the rectangle that show the demo soldier's green (green above
// red and blue by more than 10, above 40).
int SoldierTexels(const cPicture& picture, const cPixelRect& rect);
// The mean colour of the rectangle (0-255 a channel; zero when it is empty).
cRgb MeanColour(const cPicture& picture, const cPixelRect& rect);
// Whether a mean colour reads as one of the two floors: the stone floor is
// grey (its channels within a fifth of each other), the green one has green
// above red and blue by a quarter.
bool IsStoneFloor(const cRgb& c);
bool IsGreenFloor(const cRgb& c);
bool IsLit(const cRgb& c);
std::string Describe(const cRgb& c);

// The whole-window reading of the run test: the picture's mean, the
// costume texels anywhere, and the floor in the bottom band's middle.
struct cWindowReading {
    double meanBrightness = 0;
    int costumeTexels = 0;
    cRgb floor;
};
cWindowReading ReadWindow(const cPicture& picture);
// The band ReadWindow takes as the floor: rows 80-95 %, columns 30-70 %.
cPixelRect FloorBand(int width, int height);

} // namespace demodata
