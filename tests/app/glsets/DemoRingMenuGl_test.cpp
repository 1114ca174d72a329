// The demo ring menu ("[DEV_HUD] 505") on GL: six white stars round the
// centre of the screen, the front one at the top. A scripted Right on the
// pad turns the wheel a sixth: half way through the turn the top is bare
// and the stars stand between their places; once the turn ends a star
// stands at the top again, now the next entry's.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoRingLayout.h"
#include "ui/DevRing.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudRingMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ring_gl {

using demodata::cPicture;

constexpr char kRingSettings[] = "gl-ring-settings.txt";
constexpr int kShown = 100, kPressFrame = 150, kLastFrame = 260;
// The star's texels: white (the checker's light squares are 0xF0E8D8).
constexpr int kWhite = 250;
// A star is 56 units wide: a 48-unit square round its centre holds most
// of it, and little of a star 30 degrees away (84 units off).
constexpr float kProbe = 24.0f;
constexpr int kStarTexels = 250;

std::vector<demodata::cGameFile> RingFiles()
{
    std::vector<demodata::cGameFile> files =
        demo_gl::DemoGameFilesWithout({"[DEV_HUD]", "[DEV_LAYOUT]", "[DEV_LIST]", "[DEV_WINDOW]", "[DEV_MESSAGE]",
                                       "[DEV_TOUR]", "[DEV_TOUR_FRAMES]", "[DEV_INTRO]", "[DEV_HIT]"});
    const std::string text = "[DEV_HUD] 505\n[DEV_NO_STRIKES] 1\n[DEV_PAD] " + std::to_string(kPressFrame) +
                             " 1 2 0 0\n";
    for (const demodata::cGameFile& f : files)
        if (f.path == demodata::kSettingsName) {
            std::string settings(f.bytes.begin(), f.bytes.end());
            settings += text;
            files.push_back({kRingSettings, fixtures::Bytes(settings.begin(), settings.end())});
            break;
        }
    return files;
}

// White texels of the 48-unit square round the point of the wheel at
// `degrees` from the top (UI space 1280 x 720, the picture's width, centred
// in its height).
int StarTexelsAt(const cPicture& p, float degrees)
{
    const float a = degrees * 3.14159265f / 180.0f;
    const float cx = 640.0f + demodata::kRingRadius * std::sin(a), cy = 360.0f - demodata::kRingRadius * std::cos(a);
    const float s = static_cast<float>(p.width) / 1280.0f, top = (static_cast<float>(p.height) - 720.0f * s) * 0.5f;
    const int x0 = static_cast<int>((cx - kProbe) * s), x1 = static_cast<int>((cx + kProbe) * s);
    const int y0 = static_cast<int>(top + (cy - kProbe) * s), y1 = static_cast<int>(top + (cy + kProbe) * s);
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            n += ((c >> 16) & 0xFF) >= kWhite && ((c >> 8) & 0xFF) >= kWhite && (c & 0xFF) >= kWhite ? 1 : 0;
        }
    return n;
}

class DemoRingMenuGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoRingMenuGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override { Start(RingFiles(), kRingSettings); }
    static cHudRingMenu* Ring() { return dynamic_cast<cHudRingMenu*>(HudWorkManager::Find(DevRing::kRingId)); }
};

TEST_F(DemoRingMenuGl, ATurnMovesTheStarsOffTheTopAndBringsTheNextOne)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kShown));
    cHudRingMenu* ring = Ring();
    ASSERT_NE(ring, nullptr) << "no ring menu";
    ASSERT_EQ(ring->GetCount(), DevRing::kEntries);
    const int frontBefore = ring->GetFrontValue();
    const cPicture before = Presented();
    ASSERT_GT(before.width, 0);
    const int topBefore = StarTexelsAt(before, 0.0f);
    EXPECT_GE(topBefore, kStarTexels) << "the front star at the top";
    EXPECT_GE(StarTexelsAt(before, 60.0f), kStarTexels) << "the next star a sixth round";
    EXPECT_LT(StarTexelsAt(before, 30.0f), topBefore / 4) << "nothing between two stars";

    // Play until the turn is half done.
    int frame = kShown;
    const float half = ring->GetFramesPerStep() / 2.0f;
    while (frame < kLastFrame && !(ring->GetFrontValue() != frontBefore && ring->GetAnimationFrame() >= half))
        ASSERT_TRUE(PlayTo(1, ++frame));
    ASSERT_LT(frame, kLastFrame) << "the scripted Right did not turn the wheel";
    const cPicture turning = Presented();
    const int topTurning = StarTexelsAt(turning, 0.0f);
    // The picture trails the ring by a frame or two: some star stands
    // between the top and a sixth round, wherever the turn has got to.
    int between = 0;
    for (int d = 10; d <= 50; d += 5)
        between = std::max({between, StarTexelsAt(turning, static_cast<float>(d)),
                            StarTexelsAt(turning, static_cast<float>(-d))});
    EXPECT_LT(topTurning, topBefore / 4) << "half way the top is bare";
    EXPECT_GE(between, kStarTexels) << "half way the stars stand between their places";

    ASSERT_TRUE(PlayTo(1, frame + static_cast<int>(ring->GetFramesPerStep()) + 2));
    EXPECT_EQ(ring->GetAnimationFrame(), ring->GetFramesPerStep());
    const cPicture after = Presented();
    EXPECT_GE(StarTexelsAt(after, 0.0f), kStarTexels) << "a star at the top again";
    EXPECT_LT(StarTexelsAt(after, 30.0f), topBefore / 4);
    EXPECT_NE(ring->GetFrontValue(), frontBefore);
}

} // namespace ring_gl
