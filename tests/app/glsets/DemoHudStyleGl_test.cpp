// The HUD style on GL, on the demo game: the style is changed during play
// as the game options page confirms it (the progress record's word, the
// live style, the HUD restart). Style 1 moves the HUD's slot 0, the
// player's vitality gauge, 520 down; style 2 leaves slot 0 where style 0
// has it. The gauge's front bar is found by its tint over the bar's columns.

#include "app/gl/DemoGameGl.h"
#include "GaugeTintGl.h"

#include "demodata/DemoHudGauge.h"
#include "state/GameProgress.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudPositionSlot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace hud_style_gl {

using demodata::cPicture;

constexpr int kFirstRead = 60, kReadStep = 30;
// Slot 0's y offset under style 1 (y up), in UI rows.
constexpr double kStyleOneDrop = 520.0, kRowSlack = 2.0;

// The mean row (of the 720-row UI space) of the front-bar pixels in the
// bar's columns over the whole height; -1 when none is lit.
double FrontBarRow(const cPicture& p)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const int x0 = static_cast<int>((640.0f + demodata::kGaugeBarX - demodata::kGaugeBarWidth / 2) * sx);
    const int x1 = static_cast<int>((640.0f + demodata::kGaugeBarX + demodata::kGaugeBarWidth / 2) * sx);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x)
            if (demo_gl::IsGaugeFrontTint(p.pixels[static_cast<std::size_t>(y) * p.width + x])) {
                sum += y;
                ++count;
            }
    return count == 0 ? -1.0 : sum / count / sy;
}

// What the game options page does when the player confirms a new style.
void ConfirmStyle(int style)
{
    gGameProgress.setting674 = static_cast<std::uint32_t>(style);
    HudSetStyleWord(style);
    HudManagerRestartAll();
}

class DemoHudStyleGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoHudStyleGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override { ConfirmStyle(0); }
    void TearDown() override
    {
        DemoGameGl::TearDown();
        ConfirmStyle(0);
    }
};

TEST_F(DemoHudStyleGl, StyleOneMovesTheVitalityGaugeDownAndStyleTwoLeavesIt)
{
    // The room alone: nothing over the gauge's columns, no hit.
    Start(demo_gl::DemoGameFilesWithout({"[DEV_WALK]", "[DEV_TOUR]", "[DEV_TOUR_FRAMES]", "[DEV_CAM_MODE]",
                                         "[DEV_CAM_MODE_START]", "[DEV_CAM_MODE_FRAMES]", "[DEV_INTRO]", "[DEV_AREA]",
                                         "[DEV_HUD]", "[DEV_WINDOW]", "[DEV_HIT]", "[DEV_LIST]", "[DEV_MESSAGE]"}));
    if (IsSkipped())
        return;
    // Nobody near: the gauge is held shown.
    ASSERT_TRUE(PlayTo(1, 1));
    HoldHudShown();
    double rows[3] = {};
    const int order[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const int style = order[i];
        ConfirmStyle(style);
        ASSERT_TRUE(PlayTo(1, kFirstRead + kReadStep * i)) << "style " << style;
        rows[style] = FrontBarRow(Presented());
    }
    std::printf("front bar row %.1f under style 0, %.1f under style 1, %.1f under style 2\n", rows[0], rows[1],
                rows[2]);
    ASSERT_GT(rows[0], 0.0) << "the bar is drawn under style 0";
    EXPECT_NEAR(rows[0], 360.0 - demodata::kGaugeBarY, kRowSlack);
    EXPECT_NEAR(rows[2], rows[0], kRowSlack) << "style 2 gives slot 0 no offset";
    EXPECT_NEAR(rows[1] - rows[0], kStyleOneDrop, kRowSlack);
}

} // namespace hud_style_gl
