// The player's vitality gauge on GL, on the demo game: the demo settings
// hit the player once ([DEV_HIT]) for half its vitality. Before the hit the
// front bar (the gauge's pale blue part 100) is lit over half of bar 0; 120
// frames after it the lit width is half as wide, within 2 pixels. Both
// bars' track lines (part 2, under bar 0 and under bar 1, 20 above it)
// run along their whole width.

#include "app/gl/DemoGameGl.h"
#include "GaugeTintGl.h"

#include "demodata/DemoHudGauge.h"
#include "state/GameProgress.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudPlayerGauge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace hud_gauge_gl {

using demodata::cPicture;

constexpr char kSettings[] = "hud-gauge-settings.txt";
// The settings' hit: at this frame of play, half the demo player's 2000.
constexpr int kHitFrame = 150, kHitAmount = 1000;
constexpr int kBeforeFrame = kHitFrame - 10, kAfterFrame = kHitFrame + 120;
constexpr int kWidthSlack = 2;
constexpr int kSetFrame = kHitFrame - 120;
// The difficulty that takes a hit as it comes.
constexpr int kPlainDifficulty = 2;

class DemoHudGaugeGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoHudGaugeGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}

    // The demo folder with the room alone and one hit: no tour, event,
    // banner, window, list or message over the gauge, no soldier strikes.
    static std::vector<demodata::cGameFile> Files()
    {
        std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithout(
            {"[DEV_WALK]", "[DEV_TOUR]", "[DEV_TOUR_FRAMES]", "[DEV_CAM_MODE]", "[DEV_CAM_MODE_START]",
             "[DEV_CAM_MODE_FRAMES]", "[DEV_INTRO]", "[DEV_AREA]", "[DEV_HUD]", "[DEV_WINDOW]", "[DEV_HIT]",
             "[DEV_LIST]", "[DEV_MESSAGE]"});
        for (const demodata::cGameFile& f : files)
            if (f.path == demodata::kSettingsName) {
                std::string text(f.bytes.begin(), f.bytes.end());
                text += "[DEV_NO_STRIKES] 1\n[DEV_HIT] " + std::to_string(kHitFrame) + " " +
                        std::to_string(kHitAmount) + "\n";
                files.push_back({kSettings, fixtures::Bytes(text.begin(), text.end())});
                break;
            }
        return files;
    }

    // The most track-line pixels on a row of the two pixels under the bar
    // centred `barY` (centred coordinates, y up).
    static int TrackWidth(const cPicture& p, float barY)
    {
        const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
        const float top = 360.0f - (barY - demodata::kGaugeBarHeight / 2 - 1.0f);
        const int x0 = static_cast<int>((640.0f + demodata::kGaugeBarX - demodata::kGaugeBarWidth / 2) * sx);
        const int x1 = static_cast<int>((640.0f + demodata::kGaugeBarX + demodata::kGaugeBarWidth / 2) * sx);
        const auto near = [](std::uint32_t c, std::uint32_t t) {
            for (int shift : {16, 8, 0})
                if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((t >> shift) & 0xFF)) > 16)
                    return false;
            return true;
        };
        int most = 0;
        for (int y = static_cast<int>((top - 2.0f) * sy); y <= static_cast<int>((top + 2.0f) * sy); ++y) {
            if (y < 0 || y >= p.height)
                continue;
            int n = 0;
            for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x)
                n += near(p.pixels[static_cast<std::size_t>(y) * p.width + x], demodata::kGaugeTrackTint) ? 1 : 0;
            most = std::max(most, n);
        }
        return most;
    }

    // The widest run of front-bar pixels on a row of bar 0.
    static int LitWidth(const cPicture& p)
    {
        const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
        const int y0 = static_cast<int>((360.0f - demodata::kGaugeBarY - demodata::kGaugeBarHeight / 2) * sy);
        const int y1 = static_cast<int>((360.0f - demodata::kGaugeBarY + demodata::kGaugeBarHeight / 2) * sy);
        const int x0 = static_cast<int>((640.0f + demodata::kGaugeBarX - demodata::kGaugeBarWidth / 2 - 10) * sx);
        const int x1 = static_cast<int>((640.0f + demodata::kGaugeBarX + demodata::kGaugeBarWidth / 2 + 10) * sx);
        int widest = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y) {
            int run = 0;
            for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
                run = demo_gl::IsGaugeFrontTint(p.pixels[static_cast<std::size_t>(y) * p.width + x]) ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        return widest;
    }
};

TEST_F(DemoHudGaugeGl, TheFrontBarLosesHalfItsWidthWithHalfTheVitality)
{
    Start(Files(), kSettings);
    if (IsSkipped())
        return;
    // The vitality and the difficulty (kept from any earlier game of this
    // program) set so that the hit takes half: the gauge settles before it.
    ASSERT_TRUE(PlayTo(1, kSetFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    gGameProgress.difficulty = kPlainDifficulty;
    player->hp = player->vitality = 2 * kHitAmount;
    HoldHudShown();
    ASSERT_TRUE(PlayTo(1, kBeforeFrame));
    const cPicture shown = Presented();
    const int before = LitWidth(shown);
    const int tracks[2] = {TrackWidth(shown, demodata::kGaugeBarY), TrackWidth(shown, demodata::kGaugeBarY + 20.0f)};
    std::printf("track lines: bar 0 %d pixels, bar 1 %d pixels of %.0f\n", tracks[0], tracks[1],
                static_cast<double>(demodata::kGaugeBarWidth));
    for (int bar = 0; bar < 2; ++bar)
        EXPECT_GE(tracks[bar], static_cast<int>(demodata::kGaugeBarWidth * 0.9f)) << "bar " << bar << "'s track line";
    const cHudPlayerGauge& gauge = HudPlayerGauge();
    const std::int32_t shownBefore = gauge.GetCurrent();
    ASSERT_TRUE(PlayTo(1, kAfterFrame));
    const int after = LitWidth(Presented());
    std::printf("front bar %d pixels at vitality %d, %d pixels at %d\n", before, shownBefore, after,
                gauge.GetCurrent());
    EXPECT_EQ(shownBefore, 2 * gauge.GetCurrent());
    // Half of bar 0 lit before: a quarter of its width at least.
    EXPECT_GT(before, static_cast<int>(demodata::kGaugeBarWidth / 4));
    EXPECT_NEAR(after * 2, before, 2 * kWidthSlack);
}

} // namespace hud_gauge_gl
