// The ribbon costume part on GL: frame 90 of the costume walk is read with
// the demo's ribbon pack and with one without its model (pl0012's Init
// fails, the player wears no part); round the player's bone 6 (the back,
// between the shoulders) the first picture differs from the second where
// the ribbon hangs.

#include "DemoGameGl.h"

#include "demodata/DemoCostumeParts.h"
#include "fixtures/DatWriter.h"
#include "player/side/costume/cCostumePart.h"

#include <cstdlib>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kRibbonReadFrame = 90;
constexpr int kRibbonBackBone = 6;
constexpr int kRibbonAround = 120;
// A channel this far apart counts as a changed pixel.
constexpr int kRibbonChannelStep = 24;
constexpr int kMinRibbonChanged = 100;

struct cRibbonReading {
    cPicture picture;
    cPixelRect back;
    bool worn = false;
};

int RibbonChannel(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xffu);
}

int RibbonChangedIn(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            const std::uint32_t p = a.pixels[i], q = b.pixels[i];
            for (int shift : {0, 8, 16})
                if (std::abs(RibbonChannel(p, shift) - RibbonChannel(q, shift)) >= kRibbonChannelStep) {
                    ++n;
                    break;
                }
        }
    return n;
}

class DemoCostumeGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoCostumeGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    cRibbonReading ReadBack()
    {
        cRibbonReading r;
        EXPECT_TRUE(PlayTo(1, kRibbonReadFrame)) << "after " << passes_ << " passes";
        r.picture = Presented();
        pl0000* player = MainPlayer();
        EXPECT_NE(player, nullptr);
        if (r.picture.width == 0 || player == nullptr)
            return r;
        r.worn = AsCostumePart(player->mCompanionPart) != nullptr;
        const cModelNode* back = player->GetBone(kRibbonBackBone);
        float x = 0, y = 0;
        if (back != nullptr &&
            Project(r.picture, D3DXVECTOR3(back->world._41, back->world._42, back->world._43), &x, &y))
            r.back = {static_cast<int>(x) - Scaled(kRibbonAround), static_cast<int>(y) - Scaled(kRibbonAround), static_cast<int>(x) + Scaled(kRibbonAround) + 1,
                      static_cast<int>(y) + Scaled(kRibbonAround) + 1};
        return r;
    }
};

TEST_F(DemoCostumeGl, TheRibbonHangsBehindTheShoulders)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kCostumeSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cRibbonReading with = ReadBack();
    Stop();
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    demodata::cCostumePackSpec bare;
    bare.withModel = false;
    for (demodata::cGameFile& f : files)
        if (f.path == demodata::kRibbonPackPath)
            f.bytes = demodata::CostumePack(bare);
    Start(files, demodata::kCostumeSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cRibbonReading without = ReadBack();
    Stop();
    ASSERT_EQ(with.picture.width, without.picture.width);
    ASSERT_EQ(with.picture.height, without.picture.height);
    const int changed = RibbonChangedIn(with.picture, without.picture, with.back);
    std::printf("round the back: %d pixels changed by the ribbon\n", changed);
    EXPECT_TRUE(with.worn);
    EXPECT_FALSE(without.worn);
    EXPECT_GE(changed, ScaledCount(kMinRibbonChanged));
}

} // namespace
