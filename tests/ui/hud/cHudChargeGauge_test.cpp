// The charge gauge, its eight-step meter and flash: the ratio with a zero
// maximum, the peak kept over small drops, the step cues and the
// completion arrow.

#include "ActionTestSupport.h"

#include "ui/element/cHudPointGauge.h"
#include "ui/hud/cHudChargeGauge.h"
#include "ui/hud/cHudDirectionPrompt.h"
#include "ui/hud/cHudHoldPrompt.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;
using action_test::CueCount;
using action_test::Cues;

// Base for the gauge and meter tests, and through cHold for the hold prompt tests as well.
class cCharge : public cActionElements {
protected:
    // A meter past its eight opening frames.
    cHudChargeMeter* OpenMeter(int centre = 0)
    {
        auto* m = Make<cHudChargeMeter>(cHudChargeMeter::kId);
        // A fatal assertion can't be used in a function that returns a value, so a failed Make is
        // passed on as null and each caller asserts on the result.
        if (m == nullptr)
            return nullptr;
        int flags[cHudChargeMeter::kCompletions] = {1, 0, 0, 0, centre};
        m->SetCompletion(flags, 0);
        // The meter ignores SetFill until it has opened, so without these updates the fills of the
        // tests would have no effect.
        for (int i = 0; i < cHudChargeMeter::kOpenFrames; ++i)
            m->Update();
        return m;
    }
    static int StepsShown(cHudWork* m)
    {
        // Counts the parts that are really visible, independent of the number the meter reports
        // through GetShownSteps.
        int n = 0;
        for (int step = 0; step < cHudChargeMeter::kSteps; ++step)
            n += Shown(m, cHudChargeMeter::kFirstStepPart + step) ? 1 : 0;
        return n;
    }
};

TEST_F(cCharge, TheRatioIsZeroWithAZeroSpan)
{
    // A maximum of 0 gives 0 for a positive, a zero and a negative value, so nothing is divided by
    // zero. Otherwise the ratio is held within 0 and 1: 20 of 10 gives 1 and -3 of 10 gives 0.
    struct {
        float value;
        int maximum;
        float ratio;
    } const cases[] = {{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}, {0, 10, 0}, {5, 10, 0.5f}, {20, 10, 1}, {-3, 10, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(cHudChargeGauge::Ratio(c.value, c.maximum), c.ratio) << c.value << " / " << c.maximum;
}

TEST_F(cCharge, AMaximumOfZeroShowsNoStep)
{
    auto* g = Make<cHudChargeGauge>(cHudChargeGauge::kId);
    ASSERT_NE(g, nullptr);
    // Twenty rounds take the meter past its opening frames, so the result isn't just that of a
    // meter still ignoring its fill.
    for (int i = 0; i < 20; ++i) {
        g->SetMaximum(0);
        g->SetCurrent(5.0f);
        g->EnsureMeter();
        g->SetLayerMask(5, 0xFFFFFDFFu);
        if (g->GetMeter() != nullptr)
            g->GetMeter()->Update();
    }
    EXPECT_FLOAT_EQ(g->GetRatio(), 0.0f);
    ASSERT_NE(g->GetMeter(), nullptr);
    EXPECT_EQ(g->GetMeter()->GetShownSteps(), 1) << "the count of a zero target";
    EXPECT_EQ(StepsShown(g->GetMeter()), 1) << "only step 0, which the layout shows";
    // The range starts at 111 because 110 is the cue of step 0, the one step that counts as shown
    // here.
    for (int cue = 111; cue <= 117; ++cue)
        EXPECT_EQ(CueCount(cue), 0) << cue;
    g->Close();
}

TEST_F(cCharge, DropsOfHalfAUnitOrLessKeepThePeak)
{
    auto* g = Make<cHudChargeGauge>(cHudChargeGauge::kId);
    ASSERT_NE(g, nullptr);
    g->SetMaximum(10);
    // The drop is measured from the peak, not from the value before. From 3.0, the values 2.6 and
    // 2.5 keep the peak, but 2.4 is 0.6 below it and becomes the new peak, although it is only 0.1
    // below the last value. The fill value is the whole part of the peak: 2.4 gives 2.
    struct {
        float current, peak;
        int fill;
    } const steps[] = {{3.0f, 3.0f, 3}, {2.6f, 3.0f, 3}, {2.5f, 3.0f, 3}, {2.4f, 2.4f, 2}, {4.2f, 4.2f, 4}};
    for (const auto& s : steps) {
        g->SetCurrent(s.current);
        EXPECT_FLOAT_EQ(g->GetPeak(), s.peak) << s.current;
        EXPECT_EQ(g->GetFillValue(), s.fill) << s.current;
        ASSERT_NE(g->GetFill(), nullptr);
    }
    g->Close();
}

TEST_F(cCharge, StepsPlayRisingCuesAndTheLastOnlyOnce)
{
    cHudChargeMeter* m = OpenMeter();
    ASSERT_NE(m, nullptr);
    // The step counts in these tests agree with the whole part of fill times 7, plus one: 0.5
    // gives 3.5, so four steps, and 1.0 gives all eight. Step n plays cue 110 + n on the way up,
    // so the last plays 117.
    m->SetFill(0.5f);
    EXPECT_EQ(m->GetShownSteps(), 4);
    EXPECT_EQ(Cues(), (std::vector<int>{110, 111, 112, 113}));
    m->SetFill(1.0f);
    EXPECT_EQ(CueCount(117), 1);
    ASSERT_NE(m->GetDirection(), nullptr) << "the completion arrow";
    EXPECT_EQ(m->GetDirection()->GetDirection(), cHudDirectionPrompt::kLeft);
    EXPECT_EQ(m->GetFlash(), nullptr) << "the flash closed";
    m->SetFill(0.5f);
    m->SetFill(1.0f);
    EXPECT_EQ(CueCount(117), 1) << "step 7 twice, cue 117 once";
    m->Close();
}

TEST_F(cCharge, AFallFromSixStepsToThreeHidesStepsThreeToFiveWithCue116)
{
    cHudChargeMeter* m = OpenMeter();
    ASSERT_NE(m, nullptr);
    // The added 0.01 keeps the product with 7 clear of a whole number, where float rounding could
    // give one step fewer.
    m->SetFill(5.0f / 7.0f + 0.01f);
    EXPECT_EQ(m->GetShownSteps(), 6);
    Cues().clear();
    m->SetFill(2.0f / 7.0f + 0.01f);
    EXPECT_EQ(m->GetShownSteps(), 3);
    for (int step = 3; step <= 5; ++step)
        EXPECT_FALSE(Shown(m, cHudChargeMeter::kFirstStepPart + step)) << step;
    EXPECT_TRUE(Shown(m, cHudChargeMeter::kFirstStepPart + 2));
    // Three steps are hidden but a single cue is played for the whole fall.
    EXPECT_EQ(Cues(), std::vector<int>{116});

    // From all eight to two: the cue stays capped at 116.
    m->SetFill(6.0f / 7.0f + 0.01f);
    Cues().clear();
    m->SetFill(1.0f / 7.0f + 0.01f);
    EXPECT_EQ(Cues(), std::vector<int>{116});
    m->Close();
}

TEST_F(cCharge, TheMeterIgnoresFillsWhileOpening)
{
    auto* m = Make<cHudChargeMeter>(cHudChargeMeter::kId);
    ASSERT_NE(m, nullptr);
    m->SetFill(1.0f);
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(m->GetShownSteps(), 0);
    m->Close();
}

TEST_F(cCharge, TheFlashBlinksFasterAsTheFillRises)
{
    // From 0.1 upward each tenth of fill takes 15 off the interval: 0.2 gives 105 and 0.5 gives
    // 60. It stays at 120 below that and doesn't go under 15, which 0.8 already reaches.
    struct {
        float fill;
        int interval;
    } const cases[] = {{0.0f, 120}, {0.1f, 120}, {0.2f, 105}, {0.3f, 90}, {0.4f, 75},
                       {0.5f, 60},  {0.6f, 45},  {0.7f, 30},  {0.8f, 15}, {1.0f, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudChargeFlash::BlinkInterval(c.fill), c.interval) << c.fill;
}

TEST_F(cCharge, LeavingBeforeTheFillIsFullClosesAtOnceElseAfterTwentyFrames)
{
    cHudChargeMeter* m = OpenMeter();
    ASSERT_NE(m, nullptr);
    m->SetFill(0.5f);
    m->Leave();
    EXPECT_EQ(m->IsDead(), 1);

    // The first meter is dead after Leave, so the full case needs a newly opened one.
    m = OpenMeter();
    ASSERT_NE(m, nullptr);
    m->SetFill(1.0f);
    m->Leave();
    EXPECT_EQ(m->IsDead(), 0);
    // Nineteen updates must leave the meter alive, and the twentieth ends it.
    for (int i = 0; i < 19; ++i)
        m->Update();
    EXPECT_EQ(m->IsDead(), 0);
    m->Update();
    EXPECT_EQ(m->IsDead(), 1);
}

} // namespace

namespace {

// The pad's button bits as the hold prompt sees them; its source reads this afresh on each call,
// so a test presses or releases a button by assigning it.
std::uint32_t gPad = 0;

// Adds a pad source to the charge fixture. The source is shared by the class, so TearDown empties
// it before the base fixture goes.
class cHold : public cCharge {
protected:
    void SetUp() override
    {
        cCharge::SetUp();
        gPad = 0;
        cHudHoldPrompt::cSource source;
        source.padState = [] { return gPad; };
        cHudHoldPrompt::SetSource(source);
    }
    void TearDown() override
    {
        cHudHoldPrompt::SetSource({});
        cCharge::TearDown();
    }
};

TEST_F(cHold, TheHoldPromptStaysHeldEightFramesAfterRelease)
{
    auto* h = Make<cHudHoldPrompt>(cHudHoldPrompt::kId);
    ASSERT_NE(h, nullptr);
    h->Open();
    ASSERT_NE(h->GetGauge(), nullptr);
    EXPECT_EQ(h->IsHolding(), 0);
    gPad = 0x100000u;
    h->SetHeld(1);
    EXPECT_EQ(h->IsHolding(), 1);
    gPad = 0;
    int held = 0;
    // Every SetHeld without a button counts as one frame. Eight of them still report holding and
    // the ninth doesn't. The limit of 20 makes a prompt that never lets go fail the comparison
    // instead of looping forever.
    while (held < 20) {
        h->SetHeld(1);
        if (h->IsHolding() == 0)
            break;
        ++held;
    }
    EXPECT_EQ(held, 8);
    // The frames after release have run out by now, so a result of 0 really means that this button
    // isn't accepted for group 1. The same button counts once SetHeld is given 2.
    gPad = 0x10000u;
    h->SetHeld(1);
    EXPECT_EQ(h->IsHolding(), 0) << "a button outside group 1";
    h->SetHeld(2);
    EXPECT_EQ(h->IsHolding(), 1) << "either group";
    h->Close();
}

TEST_F(cHold, ProgressFillsTheGaugeAndCompletePlaysItsCue)
{
    auto* h = Make<cHudHoldPrompt>(cHudHoldPrompt::kId);
    ASSERT_NE(h, nullptr);
    h->Open();
    h->SetProgress(80 * 0.0125f);
    EXPECT_FLOAT_EQ(h->GetGauge()->GetRatio(), 1.0f);
    h->Complete();
    EXPECT_NE(h->GetCompletion(), nullptr);
    EXPECT_EQ(CueCount(cHudHoldPrompt::kCompleteCue), 1);
    h->Close();
}

TEST_F(cHold, TheSegmentBarShowsASegmentPerEighth)
{
    auto* b = Make<cHudSegmentBar>(cHudSegmentBar::kId);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Shown(b, 101));
    EXPECT_FALSE(Shown(b, 102));
    // Parts 101 to 108 are the eight segments, and the first is shown from the start. A fill of
    // 0.3 is 2.4 eighths, which reaches into the third segment, so 103 is shown and 104 isn't.
    b->SetFill(0.3f);
    EXPECT_TRUE(Shown(b, 103));
    EXPECT_FALSE(Shown(b, 104));
    EXPECT_EQ(b->GetNextSegment(), 3);
    // A fill above 1 stops at the last segment, and the next one is then 9, past the end.
    b->SetFill(2.0f);
    EXPECT_TRUE(Shown(b, 108));
    EXPECT_EQ(b->GetNextSegment(), 9);
    b->Close();
}

} // namespace
