// The demo prompt spot on GL: with the prompt settings the player walks past
// the spot of [DEV_PROMPT], the action-prompt manager raises the prompt and
// the HUD manager's main action button shows at its anchor: in keyboard mode
// the key glyph of the bound key (the yellow letter texels of the key caps),
// once the pad is the input device the pad picture (a cyan square) in its
// place. Far from the spot nothing shows there. Holding the prompt's key
// by the spot charges the button's gauge: the meter's eight green steps
// above the button light one by one; unheld only the first shows.

#include "app/gl/DemoGameGl.h"

#include "app/DevPrompt.h"
#include "demodata/DemoHudGauge.h"
#include "hw/input/HwPad.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace action_prompt_gl {

using demodata::cPicture;
using demo_gl::ButtonRegion;
using cCounts = demo_gl::cButtonTints;

// Frames of play by the spot (the walk reaches it at once) and the frames
// the device switch takes to show.
constexpr int kNearFrame = 60, kSwitchFrames = 10;
// The frame the gauge is read: the charge full on a hold from the demo's
// hold start.
constexpr int kFullFrame = demodata::kPromptHoldStart + DevPrompt::kChargeFrames + 5;
static_assert(kFullFrame < demodata::kPromptHoldStart + demodata::kPromptHoldFrames, "read while held");
static_assert(kFullFrame > kNearFrame + kSwitchFrames, "read after the device switch");
// Half the side of the box read around the button (UI units): the key
// glyph's letter lies inside it; the room's floor around the button holds
// a few pixels near the key tint, none inside the pad picture's square.
constexpr float kBoxHalf = 30.0f, kSquareHalf = demodata::kActButtonSide / 2.0f - 2.0f;
constexpr int kLitPixels = 20;

bool IsStepTint(std::uint32_t c)
{
    const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>(c & 0xFF);
    return r < 130 && g > 180 && b < 130;
}

// The meter's steps lit: a step counts when most of its block's pixels
// have the step tint.
int StepsLit(const cPicture& p)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const float cy = demodata::kActButtonY + demodata::kChargeMeterRise;
    int lit = 0;
    for (int step = 0; step < 8; ++step) {
        const float cx = demodata::kActButtonX + demodata::kChargeStepStep * (static_cast<float>(step) - 3.5f);
        const int x0 = static_cast<int>((640.0f + cx - demodata::kChargeStepWidth / 2 + 1) * sx);
        const int x1 = static_cast<int>((640.0f + cx + demodata::kChargeStepWidth / 2 - 1) * sx);
        const int y0 = static_cast<int>((360.0f - cy - demodata::kChargeStepHeight / 2 + 1) * sy);
        const int y1 = static_cast<int>((360.0f - cy + demodata::kChargeStepHeight / 2 - 1) * sy);
        int tinted = 0, all = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
                tinted += IsStepTint(p.pixels[static_cast<std::size_t>(y) * p.width + x]) ? 1 : 0;
                ++all;
            }
        lit += all > 0 && 2 * tinted > all ? 1 : 0;
    }
    return lit;
}

class DemoActionPromptGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoActionPromptGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}
    void TearDown() override
    {
        HudInputDevice = 0;
        DemoGameGl::TearDown();
    }
};

// One run: the key glyph, then the pad picture, then, unheld, the gauge's
// first step alone.
TEST_F(DemoActionPromptGl, TheButtonShowsTheKeyGlyphThenThePadPictureByTheSpotAndUnheldOneStep)
{
    HudInputDevice = 0;
    Start(demo_gl::DemoGameFilesWithout({}), demodata::kPromptSettingsName);
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kNearFrame));
    EXPECT_EQ(DevPrompt::IsRaised(), 1);
    ASSERT_NE(HudManager::State().main, nullptr);
    const cCounts keyboard = ButtonRegion(Presented(), kBoxHalf);
    EXPECT_GE(keyboard.key, kLitPixels);
    EXPECT_LT(keyboard.pad, kLitPixels / 4);

    HudInputDevice = 1;
    ASSERT_TRUE(PlayTo(1, kNearFrame + kSwitchFrames));
    const cPicture shown = Presented();
    const cCounts pad = ButtonRegion(shown, kBoxHalf);
    const cCounts square = ButtonRegion(shown, kSquareHalf);
    EXPECT_GE(pad.pad, kLitPixels);
    // The glyph is gone: the picture covers its place whole.
    EXPECT_EQ(square.key, 0);
    EXPECT_GE(square.pad, kLitPixels);

    // The same run at the gauge's frame, nothing held: only the first step.
    ASSERT_TRUE(PlayTo(1, kFullFrame));
    EXPECT_EQ(DevPrompt::IsRaised(), 1);
    EXPECT_EQ(DevPrompt::ChargeFrames(), 0);
    EXPECT_EQ(StepsLit(Presented()), 1) << "unheld only the first step";
}

// The frame of the walk the unheld run reads, with the prompt's key held
// since frame kPromptHoldStart (the demo's hold settings) and in pad mode
// with pad button X held as long: held, all eight steps are lit (the charge
// full after DevPrompt::kChargeFrames).
TEST_F(DemoActionPromptGl, HoldingThePromptsKeyOrPadButtonLightsTheGaugesEightSteps)
{
    constexpr char kPadHoldSettings[] = "prompt-pad-hold-settings.txt";
    std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithout({});
    std::string text;
    for (const demodata::cGameFile& f : files) {
        if (f.path == demodata::kPromptSettingsName)
            text.assign(f.bytes.begin(), f.bytes.end());
    }
    ASSERT_FALSE(text.empty());
    char pad[64];
    std::snprintf(pad, sizeof pad, "[DEV_PAD] %d %d %x 0 0\n", demodata::kPromptHoldStart,
                  demodata::kPromptHoldFrames, static_cast<unsigned>(Hw::kPadX));
    text += pad;
    files.push_back({kPadHoldSettings, fixtures::Bytes(text.begin(), text.end())});
    const struct {
        const char* settings;
        int device, charge, lit;
    } cases[] = {{demodata::kPromptHoldSettingsName, 0, DevPrompt::kChargeFrames, 8},
                 {kPadHoldSettings, 1, DevPrompt::kChargeFrames, 8}};
    for (const auto& c : cases) {
        HudInputDevice = c.device;
        Start(files, c.settings);
        if (IsSkipped())
            return;
        ASSERT_TRUE(PlayTo(1, kFullFrame)) << c.settings;
        EXPECT_EQ(DevPrompt::IsRaised(), 1) << c.settings;
        EXPECT_EQ(DevPrompt::ChargeFrames(), c.charge) << c.settings;
        EXPECT_EQ(StepsLit(Presented()), c.lit) << c.settings;
        Stop();
    }
}

TEST_F(DemoActionPromptGl, ThePlainDemoShowsNoButton)
{
    Start(demo_gl::DemoGameFilesWithout({"[DEV_TOUR]", "[DEV_HUD]", "[DEV_WINDOW]", "[DEV_LIST]", "[DEV_MESSAGE]"}));
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kNearFrame));
    EXPECT_EQ(DevPrompt::IsRaised(), 0);
    const cCounts none = ButtonRegion(Presented(), kBoxHalf);
    EXPECT_LT(none.key + none.pad, kLitPixels / 4);
}

} // namespace action_prompt_gl
