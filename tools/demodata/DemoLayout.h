#pragma once
// The demo game folder's resident layout "id\jp\core.idd": one texture bank
// (a checker, a gradient mask, a strip of the digits and a star, the word
// "ZORVANE" drawn with FreeType) with its patterns, and scene 201, the demo
// banner under a hidden root: the word sliding in from the left over 30
// frames as it grows and fades in, a four-digit counter counting up by
// cells, a rotating star, a tiled scrolling strip and a masked wipe; sparks
// emitted behind the sliding word, a trail behind the star as it circles,
// a radial gauge behind the counter and, from frame 120, a grid of the
// checker panel's cells bursting apart and falling.

#include "fixtures/ByteWriter.h"
#include "fixtures/IddWriter.h"
#include "fixtures/WtbWriter.h"
#include "uidata/GlyphRenderer.h"

namespace demodata {

inline constexpr char kCoreLayoutPath[] = "data/id/jp/core.idd";
inline constexpr int kBannerScene = 201;
inline constexpr int kWordSlideFrames = 30;

enum eBannerTexture : int { kTexChecker, kTexMask, kTexDigits, kTexWord, kBannerTextures };
// kPatFill: the inside of one light square of the checker, a plain fill.
enum eBannerPattern : std::uint16_t {
    kPatChecker = 1,
    kPatMask = 2,
    kPatDigits = 3,
    kPatStar = 4,
    kPatWord = 5,
    kPatFill = 6
};
// Nodes of scene 201 by their node numbers.
enum eBannerNode : std::uint32_t {
    kNodeRoot = 1,
    kNodeWord,
    kNodeDigitThousands,
    kNodeDigitHundreds,
    kNodeDigitTens,
    kNodeDigitUnits,
    kNodeStar,
    kNodeStrip,
    kNodeWipe,
    kNodeSparks,
    kNodeTrail,
    kNodeGauge,
    kNodeGrid,
};
inline constexpr int kBannerNodes = 13;
// The grid bursts at this frame of the scene's play; its columns and rows.
inline constexpr int kGridBurstFrame = 120;
inline constexpr int kGridColumns = 8, kGridRows = 8;
// The star circles round its place in this many frames.
inline constexpr int kStarLapFrames = 120;

// The word's texture (kTexWord): its coverage, white texels with that
// alpha; the texture is as large as the word's quad (256 x 64).
uidata::cCoverage DemoWordCoverage();
inline constexpr int kWordTextureWidth = 256, kWordTextureHeight = 64;

// The texture bank ("WTB") of the layout, and its textures in order
// (eBannerTexture).
fixtures::Bytes DemoLayoutBank();
std::vector<fixtures::FixtureTexture> DemoLayoutTextures();
fixtures::IddSpec DemoCoreLayoutSpec();
fixtures::Bytes DemoCoreLayout();

} // namespace demodata
