// The HUD gauge's bars and refill, the two-way selector, the point gauge
// and the small indicators, fed as the HUD manager would feed them.

#include "ListTestSupport.h"

#include "ui/element/cHudGauge.h"
#include "ui/element/cHudIndicators.h"
#include "ui/element/cHudPointGauge.h"
#include "ui/hud/cHudDamageChunk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace list_test;

// Creates gauges and indicators on registered layouts, feeds them values or input words, steps
// them with Update and reads back part extents, positions, visibility and state. The fixture
// registers the layouts once per test, and the two parameterised suites build on it to run tables
// of bar and point values. Several checks depend on call order: scale and multiplier are set
// before the bar value they act on, and a refill takes its start from bars that are already set.
// The last test makes no element and looks at the factory's rows.
constexpr std::uint32_t kRefillGauge = 0x30000016u, kPlainGauge = 0x30000019u, kSelector = 0x10000022u,
                        kPoints = 0x20000020u;

class cGaugeTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Runs after the base SetUp, so that no test creator is set when the tests call Create.
        HudWorkFactory::SetTestCreator(nullptr);
        // The layout numbers repeat the last digits of the ids: 16 for 0x30000016 and 19 for
        // 0x30000019. Both gauges get the same part numbers, so a difference in the bars they use
        // comes from the id and not from the layout.
        ASSERT_EQ(RegisterFor(kRefillGauge, {Numbered(16, {1, 100, 101, 102, 103, 301, 302}),
                                             Numbered(19, {1, 100, 101, 102, 103, 301, 302}), Numbered(22, {1, 100}),
                                             Numbered(23, {1})}),
                  1);
        // Layout 301 is registered along with the selector's because the mode lamp test creates
        // 0x10000301 from it.
        ASSERT_EQ(RegisterFor(kSelector, {Numbered(22, {100, 101, 900, 910, 920, 921, 930, 931}),
                                          Numbered(700, {1, 100, 200, 300}), Numbered(301, {102, 103, 104, 903})}),
                  1);
        ASSERT_EQ(RegisterFor(kPoints, {Numbered(20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 20, 30, 31, 32, 33, 40, 41, 50,
                                                      51, 60, 61, 70, 71, 80, 81, 82, 100, 300})}),
                  1);
    }
    cHudGauge* Gauge(std::uint32_t id)
    {
        auto* gauge = dynamic_cast<cHudGauge*>(HudWorkManager::Create(id, 10, -1));
        EXPECT_NE(gauge, nullptr);
        return gauge;
    }
    // A bar's drawn size is read from its part's extra scale: x is the length and y follows the
    // second value given to the bar.
    static D3DXVECTOR4 Extent(cHudWork* w, int part) { return w->GetPart(part)->extraScale; }
};

// a and b are the arguments of SetBarA, scale is set before them, and x and y are the extents
// expected on part 100.
struct cBarCase {
    const char* name;
    float a, b, scale;
    float x, y;
};

class cGaugeBars : public cGaugeTest, public ::testing::WithParamInterface<cBarCase> {};

TEST_P(cGaugeBars, BarExtentsAreScaledAndClamped)
{
    const cBarCase& c = GetParam();
    cHudGauge* gauge = Gauge(kRefillGauge);
    // The scale has to be in place before SetBarA, which applies it: 50 at scale 0.5 gives a
    // length of 25, and the height of 1 becomes 0.5.
    gauge->SetScale(c.scale);
    gauge->SetBarA(c.a, c.b);
    EXPECT_FLOAT_EQ(gauge->GetBarA().value, c.x);
    EXPECT_FLOAT_EQ(Extent(gauge, 100).x, c.x);
    EXPECT_FLOAT_EQ(Extent(gauge, 100).y, c.y);
}

// The length is held between 0 and 100, so 150 ends at 100 and -5 at 0. The second value is passed
// on even when it is 0, as in the clamped case.
INSTANTIATE_TEST_SUITE_P(Values, cGaugeBars,
                         ::testing::Values(cBarCase{"empty", 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},
                                           cBarCase{"half", 50.0f, 1.0f, 1.0f, 50.0f, 1.0f},
                                           cBarCase{"full", 100.0f, 1.0f, 1.0f, 100.0f, 1.0f},
                                           cBarCase{"small", 2.0f, 0.5f, 1.0f, 2.0f, 0.5f},
                                           cBarCase{"clamped", 150.0f, 0.0f, 1.0f, 100.0f, 0.0f},
                                           cBarCase{"negative", -5.0f, 1.0f, 1.0f, 0.0f, 1.0f},
                                           cBarCase{"halfScale", 50.0f, 1.0f, 0.5f, 25.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<cBarCase>& info) { return std::string(info.param.name); });

TEST_F(cGaugeTest, BarPartsByElementId)
{
    cHudGauge* refill = Gauge(kRefillGauge);
    EXPECT_EQ(refill->GetBarB().part, 101);
    EXPECT_EQ(refill->GetBarC().part, 0) << "0x30000016 has no bar C";
    // A bar without a part still keeps its value, so the setter can be called on a gauge of either
    // id.
    refill->SetBarC(40.0f, 1.0f);
    EXPECT_FLOAT_EQ(refill->GetBarC().value, 40.0f);
    cHudGauge* plain = Gauge(kPlainGauge);
    EXPECT_EQ(plain->GetBarA().part, 301);
    EXPECT_EQ(plain->GetBarC().part, 301);
    // The multiplier stretches what is drawn: 10 on bar B at multiplier 2 gives part 302 a length
    // of 20.
    plain->SetLevelMultiplier(2.0f);
    plain->SetBarB(10.0f, 1.0f);
    EXPECT_FLOAT_EQ(Extent(plain, 302).x, 20.0f);
    plain->SetEndAlpha(0.5f);
    // The alpha is given from 0 to 1 but stored on a scale of 255, so 0.5 becomes 127.5.
    EXPECT_NEAR(plain->GetPartBaseColor(302).w, 127.5f, 0.01f);
}

// Bar A at 0.5 is the target. The shown level stays at 0 for 30 updates, then climbs by 0.01 an
// update, which takes 50 more and makes 80 in all. One frame of slack allows for rounding in the
// repeated float additions.
TEST_F(cGaugeTest, RefillWaitsThirtyFramesThenRisesToBarA)
{
    cHudGauge* gauge = Gauge(kRefillGauge);
    gauge->SetBarB(1.0f, 1.0f);
    gauge->SetBarA(0.5f, 1.0f);
    gauge->StartRefill();
    ASSERT_EQ(gauge->IsRefillActive(), 1);
    ASSERT_NE(gauge->GetRefill(), nullptr);
    int frames = 0;
    // The limit of 200 turns a refill that never ends into a failed check instead of a hang.
    while (gauge->IsRefillActive() != 0 && frames < 200) {
        // Bar A is set again before each update, as a caller that feeds the gauge every frame
        // would do; the running refill must not be restarted or cut short by it.
        gauge->SetBarA(0.5f, 1.0f);
        gauge->Update();
        ++frames;
        if (frames == 30) {
            EXPECT_FLOAT_EQ(gauge->GetShownLevel(), 0.0f) << "the wait";
        }
        if (frames == 31) {
            EXPECT_NEAR(gauge->GetShownLevel(), 0.01f, 1e-6f);
        }
    }
    EXPECT_NEAR(frames, 80, 1) << "30 frames held, then 0.01 a frame";
    EXPECT_FLOAT_EQ(gauge->GetShownLevel(), 0.5f) << "stops exactly at bar A";
    EXPECT_FLOAT_EQ(gauge->GetBarA().value, 0.5f);
    // The refill object outlives the active state by one update, so it takes this further call to
    // see it gone.
    gauge->Update();
    EXPECT_EQ(gauge->GetRefill(), nullptr) << "closed once the refill ended";
}

TEST_F(cGaugeTest, RefillWithScaleZeroShowsTheLevel)
{
    cHudGauge* gauge = Gauge(kRefillGauge);
    gauge->SetBarB(1.0f, 1.0f);
    gauge->SetBarA(0.5f, 1.0f);
    gauge->StartRefill();
    // The scale drops to 0 while the refill is running, where dividing by it would give NaN. Forty
    // updates go past the 30 frames of waiting, so the rising phase is covered too.
    gauge->SetScale(0.0f);
    for (int i = 0; i < 40; ++i)
        gauge->Update();
    EXPECT_FALSE(std::isnan(gauge->GetBarA().value));
    EXPECT_FALSE(std::isnan(Extent(gauge, 100).x));
    EXPECT_FLOAT_EQ(gauge->GetBarA().value, 0.0f);
    gauge->SetScale(0.0f);
    gauge->SetBarA(0.0f, 1.0f);
    // A new gauge whose bars were never set has level 0, and StartRefill then leaves the refill
    // inactive.
    cHudGauge* idle = Gauge(kRefillGauge);
    idle->StartRefill();
    EXPECT_EQ(idle->IsRefillActive(), 0) << "nothing to refill from an empty bar";
}

TEST_F(cGaugeTest, ExtensionIsRemadeOnceFinished)
{
    cHudGauge* gauge = Gauge(kPlainGauge);
    gauge->SetLayerAndMask(3, 0x5u);
    gauge->UpdateExtension();
    cHudDamageChunk* first = gauge->GetExtension();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->showA, 1);
    EXPECT_EQ(first->GetLayer(), 3);
    // The loop runs kFinishFrames + 1 times because of the <=, which takes the chunk past its last
    // frame. The next UpdateExtension then drops it and puts another in its place.
    for (int i = 0; i <= cHudDamageChunk::kFinishFrames; ++i)
        first->Update();
    gauge->UpdateExtension();
    EXPECT_EQ(first->IsDead(), 1);
    EXPECT_NE(gauge->GetExtension(), first);
    gauge->Close();
    EXPECT_EQ(gauge->GetExtension(), nullptr);
}

TEST_F(cGaugeTest, TwoWaySelectorHoldsAtBothEnds)
{
    auto* selector = dynamic_cast<cHudTwoWaySelector*>(HudWorkManager::Create(kSelector, 10, -1));
    ASSERT_NE(selector, nullptr);
    // The two option parts get different heights so that the frame's y tells which one it sits on:
    // 40 for part 100, selection 1, and -40 for part 101, selection 0.
    selector->SetPartPosition(100, D3DXVECTOR4(10, 40, 0, 0));
    selector->SetPartPosition(101, D3DXVECTOR4(10, -40, 0, 0));
    const struct {
        std::uint32_t held;
        int selection;
        float frameY;
    } steps[] = {{0, 0, -40.0f},
                 {HudMenuInput::kUp, 1, 40.0f},
                 {HudMenuInput::kUpRepeat, 1, 40.0f},
                 {HudMenuInput::kDown, 0, -40.0f},
                 {HudMenuInput::kDownRepeat, 0, -40.0f}};
    // The repeat steps press on in the direction already taken, so they show that the selection
    // stays at its end and does not wrap.
    for (const auto& step : steps) {
        HudMenuTriggerAlt = step.held;
        selector->Update();
        EXPECT_EQ(selector->GetSelection(), step.selection);
        EXPECT_FLOAT_EQ(selector->GetPartBasePosition(cHudTwoWaySelector::kFrame).y, step.frameY);
    }
    // The gap between the two markers follows the width of the option: the base scale x of part
    // 101 plus 22.
    const float markers = selector->GetPartBasePosition(931).x - selector->GetPartBasePosition(930).x;
    EXPECT_FLOAT_EQ(markers, selector->GetPartBaseScale(101).x + 22.0f);
    HudMenuTriggerAlt = HudMenuInput::kDecide;
    selector->Update();
    EXPECT_EQ(selector->IsFlashing(), 1);
    EXPECT_EQ(selector->GetPartShownNode(cHudTwoWaySelector::kFlash), 921);
    HudMenuTriggerAlt = HudMenuInput::kCancelA;
    selector->Update();
    EXPECT_EQ(selector->IsFlashing(), 0);
}

struct cPointCase {
    const char* name;
    int points, single, dual;
    int shown, playing;
};

// single and dual choose how points become the shown value: 1000 with single shows 100, 300 with
// neither shows 150, and 700 with dual shows 3500. Without a mode 2500 would give 1250 and is cut
// to 999, a limit the dual case is not held to.
class cPointGauge : public cGaugeTest, public ::testing::WithParamInterface<cPointCase> {};

TEST_P(cPointGauge, LevelPartAndShownValue)
{
    const cPointCase& c = GetParam();
    auto* gauge = dynamic_cast<cHudPointGauge*>(HudWorkManager::Create(kPoints, 10, -1));
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(gauge->GetBadge(), nullptr);
    gauge->SetModes(c.single, c.dual, 0);
    gauge->SetPoints(c.points);
    gauge->Update();
    EXPECT_EQ(gauge->GetShownValue(), c.shown);
    // Going through all level parts proves that the expected one plays and also that no other was
    // left playing.
    for (int part : cHudPointGauge::kLevelParts)
        EXPECT_EQ(Playing(gauge, part), part == c.playing) << part;
}

INSTANTIATE_TEST_SUITE_P(Points, cPointGauge,
                         ::testing::Values(cPointCase{"singleThousand", 1000, 1, 0, 100, 5},
                                           cPointCase{"threeHundred", 300, 0, 0, 150, 3},
                                           cPointCase{"doubleSevenHundred", 700, 0, 1, 3500, 7},
                                           cPointCase{"capped", 2500, 0, 0, 999, 5},
                                           cPointCase{"offThreshold", 150, 0, 0, 75, 11},
                                           cPointCase{"zero", 0, 0, 0, 0, 1}),
                         [](const ::testing::TestParamInfo<cPointCase>& info) { return std::string(info.param.name); });

TEST_F(cGaugeTest, PointGaugeExitsAfterItsCountdown)
{
    auto* gauge = dynamic_cast<cHudPointGauge*>(HudWorkManager::Create(kPoints, 10, -1));
    gauge->Activate();
    // After kExitFrames updates the countdown rests at -1, its value when it is not running, and
    // the slide stands at 1.
    for (int i = 0; i < cHudPointGauge::kExitFrames; ++i)
        gauge->Update();
    EXPECT_EQ(gauge->GetCountdown(), -1);
    EXPECT_FLOAT_EQ(gauge->GetSlideIn(), 1.0f);
    gauge->SetMultiplier3();
    EXPECT_EQ(gauge->GetBadge()->IsPartVisible(300), 1);
    EXPECT_EQ(gauge->GetBadge()->IsPartVisible(100), 0);
    gauge->Close();
    EXPECT_EQ(gauge->GetBadge(), nullptr);
}

TEST_F(cGaugeTest, ModeLampShowsOneLamp)
{
    auto* lamp = dynamic_cast<cHudModeLamp*>(HudWorkManager::Create(0x10000301u, 10, -1));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetLamp(), 103);
    lamp->SetMode(0);
    EXPECT_EQ(lamp->IsPartVisible(104), 1);
    EXPECT_EQ(lamp->IsPartVisible(103), 0);
    lamp->SetMode(2);
    EXPECT_EQ(lamp->IsPartVisible(102), 1);
    EXPECT_EQ(lamp->IsPartVisible(104), 0);
}

TEST_F(cGaugeTest, FactoryRowsMakeTheGaugeFamily)
{
    using HudWorkFactory::FindRow;
    using HudWorkFactory::Make;
    // Comparing the address of the Make instance shows which class an id leads to without creating
    // the element.
    EXPECT_EQ(FindRow(0x20000012u)->create, &Make<cHudSpinPieces>);
    EXPECT_EQ(FindRow(0x10000102u)->create, &Make<cHudAlphaHold>);
    EXPECT_EQ(FindRow(0x10000311u)->create, &Make<cHudPartTracker>);
    EXPECT_EQ(FindRow(0x30000000u)->create, &Make<cHudGauge>);
    EXPECT_EQ(FindRow(0x30000023u)->create, &Make<cHudLagOverlay>);
    EXPECT_EQ(FindRow(0x10000022u)->create, &Make<cHudTwoWaySelector>);
}

} // namespace
