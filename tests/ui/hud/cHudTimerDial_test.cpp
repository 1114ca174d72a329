// The timer dial: single and long dials by total, the reopen between them,
// the single dial's colour fade, the long dial's pulse and the readout.

#include "../element/ListTestSupport.h"

#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudFacadeFeed.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudTimerDial.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

TEST(cHudTimerDialRules, ColourFadeStartsAfterTheThresholdAngle)
{
    // The turned angle is 360 * (1 - fraction), and past the threshold the colour loses 1/200 per
    // degree. At total 400 the threshold is 50 degrees: 0.5 turns 180, giving 1 - 130/200 = 0.35.
    // At total 120 the rows fit a threshold of 30: 0.9 turns 36, giving 1 - 6/200 = 0.97. At 0.36
    // the same line would give 0.098, but 0 is expected, so the fade cuts off before it reaches
    // zero by itself.
    const struct {
        float total, fraction, g;
    } cases[] = {{400, 1.0f, 1.0f}, {400, 0.87f, 1.0f},  {400, 0.86f, 0.998f}, {400, 0.5f, 0.35f},
                 {400, 0.4f, 0.17f}, {400, 0.36f, 0.0f}, {120, 0.9f, 0.97f},   {120, 0.95f, 1.0f},
                 {400, 0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(cHudTimerDial::ColourFade(c.total, c.fraction), c.g, 1e-3f) << c.total << " " << c.fraction;
}

TEST(cHudTimerDialRules, PulseFactorsAndReadoutHeights)
{
    // The second argument is the factor so far. It grows at 0.6, shrinks at 0.35 and 0.06, and
    // comes back untouched at 0.05, which is why that row passes 0.9 instead of 1.
    EXPECT_FLOAT_EQ(cHudTimerDial::PulseFactor(0.6f, 1.0f), 1.025f);
    EXPECT_FLOAT_EQ(cHudTimerDial::PulseFactor(0.35f, 1.0f), 0.995f);
    EXPECT_FLOAT_EQ(cHudTimerDial::PulseFactor(0.06f, 1.0f), 0.825f);
    EXPECT_FLOAT_EQ(cHudTimerDial::PulseFactor(0.05f, 0.9f), 0.9f) << "unchanged";
    // The height changes between 7 and 8, so these two rows pin both sides of that step.
    EXPECT_FLOAT_EQ(cHudTimerDial::ReadoutHeight(7, 0), 260.0f);
    EXPECT_FLOAT_EQ(cHudTimerDial::ReadoutHeight(8, 0), 240.0f);
    EXPECT_FLOAT_EQ(cHudTimerDial::ReadoutHeight(13, 1), 220.0f);
}

class cTimerDial : public list_test::cListElements {
protected:
    // One dial object serves the whole test, opening and closing its elements as the total
    // changes.
    cHudTimerDial dial{0};
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> parts = {1, 5, 10, 12, 100};
        // All three layouts are registered under the single dial's id. The single and long dials
        // share one part list, while the ring needs only part 1.
        ASSERT_EQ(RegisterFor(cHudTimerDial::kSingleId,
                              {Numbered(HudId::DecodeScene(cHudTimerDial::kSingleId), parts),
                               Numbered(HudId::DecodeScene(cHudTimerDial::kRingId), {1}),
                               Numbered(HudId::DecodeScene(cHudTimerDial::kLongId), parts)}),
                  1);
        dial.Start();
    }
    void TearDown() override
    {
        // Closing first releases the dial's works before the base tear-down removes the support
        // under them.
        dial.Close();
        cListElements::TearDown();
    }
};

TEST_F(cTimerDial, TotalsOf400And600OpenTheirDialsAndAChangeReopens)
{
    dial.SetTime(400, 400);
    ASSERT_NE(dial.GetDial(), nullptr);
    EXPECT_EQ(dial.GetDial()->GetHudId(), cHudTimerDial::kSingleId);
    EXPECT_EQ(dial.GetRing(), nullptr);
    // Kept so that the old work can be checked after the dial has replaced it.
    cHudWork* single = dial.GetDial();
    // SetTime swaps the elements itself; no Frame is needed. A total of 600 selects the long dial,
    // which also brings the ring.
    dial.SetTime(600, 600);
    ASSERT_NE(dial.GetDial(), nullptr);
    EXPECT_EQ(dial.GetDial()->GetHudId(), cHudTimerDial::kLongId);
    ASSERT_NE(dial.GetRing(), nullptr);
    EXPECT_EQ(single->IsDead(), 1) << "closed before the long dial opened";
    // Going back to a short total must remove the ring as well as the long dial. The dial is
    // chosen by the total, not by the 100 remaining.
    dial.SetTime(450, 100);
    EXPECT_EQ(dial.GetDial()->GetHudId(), cHudTimerDial::kSingleId);
    EXPECT_EQ(dial.GetRing(), nullptr);
}

TEST_F(cTimerDial, TheSingleDialTurnsAndFadesAfterFiftyDegrees)
{
    dial.SetTime(400, 360);
    dial.Frame();
    // The angle is -360 times remaining over total: 360/400 gives -324. That is 36 degrees turned,
    // still under the 50-degree threshold, so the colour stays full.
    EXPECT_FLOAT_EQ(dial.GetAngle(), -324.0f);
    EXPECT_FLOAT_EQ(dial.GetColourScale(), 1.0f);
    dial.SetTime(400, 200);
    dial.Frame();
    EXPECT_NEAR(dial.GetColourScale(), 0.35f, 1e-4f);
    // The time is still 200 of 400, which would give 0.35. Freezing overrides the fade with full
    // colour and halves the alpha instead.
    dial.SetFrozen(1);
    dial.Frame();
    EXPECT_FLOAT_EQ(dial.GetColourScale(), 1.0f) << "frozen";
    EXPECT_FLOAT_EQ(dial.GetAlpha(), 0.5f);
    dial.SetFrozen(0);
    dial.SetTime(400, 100);
    dial.Frame();
    EXPECT_FLOAT_EQ(dial.GetColourScale(), 0.0f);
    EXPECT_FLOAT_EQ(dial.GetDial()->GetPartBasePosition(10).y, -3000.0f) << "its marks leave the screen";
    // Remaining over total has no value for a zero total, so the angle must come out as 0 and not
    // as NaN.
    dial.SetTime(0, 0);
    dial.Frame();
    EXPECT_FLOAT_EQ(dial.GetAngle(), 0.0f) << "a zero total";
}

TEST_F(cTimerDial, TheReadoutTakesTheLongFormatAbove5940Frames)
{
    // With a scale of 0 the readout shows the remaining time itself. Otherwise it shows remaining
    // / total * scale, so 300 / 600 * 7200 = 3600. That row is long although its total is only
    // 600, because the scale then decides the format. The limit is strict: 5940 itself stays
    // short.
    const struct {
        float total, remaining, scale;
        int isLong;
        float value;
    } cases[] = {{6000, 3000, 0, 1, 3000}, {5940, 100, 0, 0, 100}, {600, 300, 7200, 1, 3600}, {400, 200, 0, 0, 200}};
    for (const auto& c : cases) {
        dial.SetTimeWithReadout(c.total, c.remaining, c.scale);
        dial.Frame();
        EXPECT_EQ(dial.IsReadoutLong(), c.isLong) << c.total;
        EXPECT_FLOAT_EQ(dial.GetReadoutValue(), c.value) << c.total;
        EXPECT_NE(dial.GetReadout(), nullptr);
        // Closing between rows makes each one open its elements anew, and shows that a closed dial
        // can be used again without another Start.
        dial.Close();
    }
}

} // namespace

namespace {

// The player HUD feed's two timer gauges are the two timer dials: shown
// with (total, remaining) and the second with its readout's scale time,
// closed by the feed's hide.
class cFeedDials : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> parts = {1, 5, 10, 12, 100};
        ASSERT_EQ(RegisterFor(cHudTimerDial::kSingleId,
                              {Numbered(HudId::DecodeScene(cHudTimerDial::kSingleId), parts),
                               Numbered(HudId::DecodeScene(cHudTimerDial::kRingId), {1}),
                               Numbered(HudId::DecodeScene(cHudTimerDial::kLongId), parts)}),
                  1);
        // The feed's record and the two dials are shared state that outlives the fixture, so they
        // are prepared here and put back in TearDown.
        HudFeedRecordReset();
        for (int i = 0; i < 2; ++i)
            HudTimerDial(i).Start();
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
            HudTimerDial(i).Close();
        HudFeedRecordReset();
        cListElements::TearDown();
    }
};

TEST_F(cFeedDials, TheFeedsTimerGaugesShowAndCloseTheTwoTimerDials)
{
    // Lambdas without captures convert to plain function pointers, so they can share a table with
    // the hide functions. Both rows turn to -360 * 100/400 = -90. The second reads 100/400 * 60 =
    // 15, while the first gauge passes no scale and its readout value stays 0.
    const struct {
        int dial;
        void (*show)();
        void (*hide)();
        float angle, readout;
    } cases[] = {
        {0, [] { HudFeedTimerGauge(400.0f, 100.0f); }, HudFeedTimerGaugeHide, -90.0f, 0.0f},
        {1, [] { HudFeedTimerGauge2(400.0f, 100.0f, 60.0f); }, HudFeedTimerGauge2Hide, -90.0f, 15.0f},
    };
    for (const auto& c : cases) {
        cHudTimerDial& dial = HudTimerDial(c.dial);
        c.show();
        ASSERT_EQ(dial.IsShown(), 1) << c.dial;
        // 1 - dial names the other of the two. This holds for the second row only because the
        // first row hid its dial again.
        EXPECT_EQ(HudTimerDial(1 - c.dial).IsShown(), 0) << "only its own dial";
        dial.Frame();
        EXPECT_FLOAT_EQ(dial.GetAngle(), c.angle) << c.dial;
        EXPECT_FLOAT_EQ(dial.GetReadoutValue(), c.readout) << c.dial;
        c.hide();
        EXPECT_EQ(dial.IsShown(), 0) << c.dial;
        EXPECT_EQ(dial.GetDial(), nullptr) << c.dial;
    }
}

} // namespace
