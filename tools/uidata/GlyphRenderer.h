#pragma once
// Text drawn with FreeType in DejaVu Sans: one line on a baseline, each
// texel's coverage kept as 0..255, for white A8R8G8B8 textures whose alpha
// is the coverage.

#include <cstdint>
#include <string>
#include <vector>

namespace uidata {

struct cCoverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha; // width x height, rows top down
    std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

// The text set `pixels` high (the font's em), centred in a picture of the
// given size. Empty (width 0) with a message on standard error when the
// font cannot be opened or a glyph not drawn.
cCoverage RenderText(const std::string& text, int pixels, int width, int height);

// The font file the pictures use.
const char* FontPath();

} // namespace uidata
