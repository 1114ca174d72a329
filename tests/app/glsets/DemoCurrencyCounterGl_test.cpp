// The HUD's currency counter on GL, on the demo game: the settings add
// currency once as a pickup does ([DEV_CURRENCY]). Before the pickup the
// counter is closed and its region at the top right holds none of its pale
// digit pixels; 120 frames after it the counter has counted up to the new
// amount and exactly the digit places of that amount are lit.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoHudGauge.h"
#include "scene/Currency.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudCurrencyCounter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace currency_counter_gl {

using demodata::cPicture;

constexpr char kSettings[] = "currency-settings.txt";
// The pickup: at this frame of play, an amount of four digits.
constexpr int kPickupFrame = 60, kPickupAmount = 1234;
constexpr int kBeforeFrame = kPickupFrame - 10, kCountingFrame = kPickupFrame + 20, kAfterFrame = kPickupFrame + 120;
// Digit places checked: the currency mark stands over the seventh.
constexpr int kCheckedDigits = 6;
// Half the width of a digit place's column and the rows of the glyphs
// above and below the digits' centre line, in UI units (the rows below
// them are kept clear of the enemy gauge's bar).
constexpr float kColumnHalf = 5.0f, kGlyphBelow = 4.0f, kGlyphAbove = 6.0f;
// Lit pixels a digit place needs (a glyph lights 16 or more).
constexpr int kLitPixels = 8;

class DemoCurrencyCounterGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoCurrencyCounterGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}

    // The demo folder with the room alone and one pickup: no tour, event,
    // banner, window, list, message or hit, no soldier strikes.
    static std::vector<demodata::cGameFile> Files()
    {
        std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithout(
            {"[DEV_WALK]", "[DEV_TOUR]", "[DEV_TOUR_FRAMES]", "[DEV_CAM_MODE]", "[DEV_CAM_MODE_START]",
             "[DEV_CAM_MODE_FRAMES]", "[DEV_INTRO]", "[DEV_AREA]", "[DEV_HUD]", "[DEV_WINDOW]", "[DEV_HIT]",
             "[DEV_LIST]", "[DEV_MESSAGE]", "[DEV_CURRENCY]"});
        for (const demodata::cGameFile& f : files)
            if (f.path == demodata::kSettingsName) {
                std::string text(f.bytes.begin(), f.bytes.end());
                text += "[DEV_NO_STRIKES] 1\n[DEV_CURRENCY] " + std::to_string(kPickupFrame) + " " +
                        std::to_string(kPickupAmount) + "\n";
                files.push_back({kSettings, fixtures::Bytes(text.begin(), text.end())});
                break;
            }
        return files;
    }

    // The counter's pale grey glyphs: every channel lit and the three close
    // together.
    static bool IsCounterTint(std::uint32_t c)
    {
        const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        return std::min({r, g, b}) > 100 && std::max({r, g, b}) - std::min({r, g, b}) < 24;
    }

    // Lit pixels in a box of the UI space (centred, y up).
    static int LitIn(const cPicture& p, float left, float right, float bottom, float top)
    {
        const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
        const int x0 = std::max(static_cast<int>((640.0f + left) * sx), 0);
        const int x1 = std::min(static_cast<int>((640.0f + right) * sx), p.width);
        const int y0 = std::max(static_cast<int>((360.0f - top) * sy), 0);
        const int y1 = std::min(static_cast<int>((360.0f - bottom) * sy), p.height);
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += IsCounterTint(p.pixels[static_cast<std::size_t>(y) * p.width + x]) ? 1 : 0;
        return lit;
    }

    // The digits' centre line: the layout's, raised by the battle banner's
    // offset (20 with no banner).
    static float CounterY() { return demodata::kCounterY + HudCurrencyCounter().GetBannerOffset(); }

    // Lit pixels of digit place i (0 the units).
    static int DigitLit(const cPicture& p, int i)
    {
        const float x = demodata::kCounterX - demodata::kCounterStep * static_cast<float>(i);
        return LitIn(p, x - kColumnHalf, x + kColumnHalf, CounterY() - kGlyphBelow, CounterY() + kGlyphAbove);
    }

    static int WholeCounterLit(const cPicture& p)
    {
        return LitIn(p, demodata::kCounterX - 8.0f * demodata::kCounterStep - 40.0f, demodata::kCounterX + 20.0f,
                     CounterY() - kGlyphBelow, CounterY() + kGlyphAbove);
    }

    static int Digits(int value)
    {
        int n = 1;
        for (; value >= 10; value /= 10)
            ++n;
        return n;
    }
};

TEST_F(DemoCurrencyCounterGl, APickupOpensTheCounterAndItsDigitsCountUp)
{
    Start(Files(), kSettings);
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kBeforeFrame));
    const int start = GetCurrency();
    EXPECT_EQ(HudCurrencyCounter().GetElement(), nullptr) << "no currency change yet";
    EXPECT_EQ(WholeCounterLit(Presented()), 0);

    ASSERT_TRUE(PlayTo(1, kCountingFrame));
    const int target = start + kPickupAmount;
    EXPECT_EQ(GetCurrency(), target);
    ASSERT_NE(HudCurrencyCounter().GetElement(), nullptr);
    const int counting = HudCurrencyCounter().GetDisplayed();
    EXPECT_GT(counting, start);
    EXPECT_LT(counting, target) << "still counting up";

    ASSERT_TRUE(PlayTo(1, kAfterFrame));
    EXPECT_EQ(HudCurrencyCounter().GetDisplayed(), target);
    const cPicture after = Presented();
    const int digits = Digits(target);
    for (int i = 0; i < kCheckedDigits; ++i) {
        const int lit = DigitLit(after, i);
        std::printf("digit place %d: %d lit pixels\n", i, lit);
        if (i < digits)
            EXPECT_GE(lit, kLitPixels) << "digit " << i << " of " << target;
        else
            EXPECT_EQ(lit, 0) << "digit " << i << " of " << target;
    }
}

} // namespace currency_counter_gl
