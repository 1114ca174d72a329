// The small HUD managers: the icon gauge's keys and smoothing, the two-bar
// gauge's low look, its objects, flags and shown word, the drain gauge's
// place and the progress bar's wobble.

#include "ActionTestSupport.h"

#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudFacadeRows.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudBattleBanner.h"
#include "ui/hud/cHudDrainGauge.h"
#include "ui/hud/cHudIconGauge.h"
#include "ui/hud/cHudProgressBar.h"
#include "ui/hud/cHudStageOverlay.h"
#include "ui/hud/cHudTwoBarGauge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace {

using action_test::cActionElements;
using list_test::Numbered;

// Drives the shared HUD manager objects with requests, runs their frames and reads back elements,
// fills and places. A request is mostly just stored, and the next Frame makes, moves or closes the
// element, so the tests check both sides of that call. The fixture registers the layouts before it
// starts the managers and closes the managers before the base teardown. Style word, source
// callbacks and room override are global too, so a test that changes them puts them back at its
// end.
class cSmall : public cActionElements {
protected:
    void SetUp() override
    {
        cActionElements::SetUp();
        ASSERT_EQ(RegisterFor(cHudIconGauge::kId, {Numbered(501, {1, 2, 3, 4}), Numbered(30, {1, 10, 100}),
                                                   Numbered(40, {1}), Numbered(41, {1}), Numbered(42, {1, 10})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudBattleBanner::kId, {Numbered(6, {1, 10, 11, 20, 21})}), 1);
        HudBattleBanner().Start();
        ASSERT_EQ(RegisterFor(cHudTwoBarGauge::kId, {Numbered(501, {1, 2, 3, 4, 20}), Numbered(6, {1}), Numbered(7, {1, 10}),
                                                     Numbered(8, {1, 900})}),
                  1);
        HudIconGauge().Start();
        HudTwoBarGauge().Start();
        HudProgressBar().Start();
    }
    void TearDown() override
    {
        HudIconGauge().Close();
        HudTwoBarGauge().Close();
        HudProgressBar().Close();
        HudBattleBanner().Reset();
        HudPipCounter().Reset();
        cActionElements::TearDown();
    }
};

TEST_F(cSmall, IconGaugeKeysGiveTheirPatternsAndKeyFourHasNoBar)
{
    // The sampled keys fit 120 + key from 0 to 8 and 119 + key from 10 to 15, so 15 gives 134. Key
    // 9 shares pattern 120 with key 0, 16 and 17 have patterns of their own, and a key outside the
    // range gives -1.
    struct {
        int key, pattern;
    } const cases[] = {{0, 120}, {8, 128}, {9, 120}, {10, 129}, {15, 134}, {16, 209}, {17, 210}, {18, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudIconGauge::PatternOfKey(c.key), c.pattern) << c.key;

    cHudIconGauge& g = HudIconGauge();
    // Key 4 has an icon, 120 + 4 = 124, but hides the bar parts 3 and 4 although 50 of 100 is
    // posted. Key -1 below is the reverse case, a bar without an icon.
    g.Post(4, 100, 50);
    g.Frame();
    ASSERT_NE(g.GetElement(), nullptr);
    EXPECT_TRUE(Shown(g.GetElement(), 2));
    EXPECT_EQ(g.GetElement()->GetPartPattern(2), 124);
    EXPECT_FALSE(Shown(g.GetElement(), 3));
    EXPECT_FALSE(Shown(g.GetElement(), 4));
    g.Post(-1, 100, 50);
    g.Frame();
    EXPECT_FALSE(Shown(g.GetElement(), 2)) << "no icon for key -1";
    EXPECT_TRUE(Shown(g.GetElement(), 3));
}

TEST_F(cSmall, IconGaugeFallsFrom100To0InAbout44Frames)
{
    cHudIconGauge& g = HudIconGauge();
    g.Post(1, 100, 100);
    g.Frame();
    // The bar fill runs backwards: a full gauge reads 0 and an empty one 1. That is why a ratio of
    // 0, from a value or a maximum of 0, ends at 1 below.
    EXPECT_FLOAT_EQ(g.GetBarFill(), 0.0f);
    g.Post(1, 100, 0);
    int frames = 0;
    // The exact comparison with 0 relies on the smoothing landing on its target instead of only
    // nearing it. The cap of 200 ends the loop if it never does, and the count of 44 then fails.
    while (g.GetFillSource() != 0.0f && frames < 200) {
        g.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 44);
    EXPECT_FLOAT_EQ(g.GetBarFill(), 1.0f);
    g.Post(1, 0, 0);
    g.Frame();
    EXPECT_FLOAT_EQ(g.GetBarFill(), 1.0f) << "a zero maximum gives a ratio of 0";
}

TEST_F(cSmall, TwoBarGaugeLowBelow30PercentAndNothingWithMaximumZero)
{
    cHudTwoBarGauge& g = HudTwoBarGauge();
    g.Set(0, 50, 25);
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr);
    EXPECT_EQ(g.IsShown(), 0);
    g.Set(100, 50, 25);
    g.Frame();
    ASSERT_NE(g.GetElement(), nullptr);
    EXPECT_EQ(g.IsShown(), 1);
    EXPECT_EQ(g.IsLow(), 1);
    // The fill is scaled while the gauge appears. The first frame's step is 0.01, so 50 of 100 is
    // drawn as 0.005, and the 200 frames below let it reach the whole 0.5.
    EXPECT_NEAR(g.GetFillA(), 0.01f * 0.5f, 1e-6f) << "one frame of the appear";
    for (int i = 0; i < 200; ++i)
        g.Frame();
    EXPECT_FLOAT_EQ(g.GetFillA(), 0.5f);
    // Bar A stays at 50, so bar B alone decides here: 25 of 100 was low, while 30 of 100 lies
    // exactly on the limit and is not.
    g.Set(100, 50, 30);
    g.Frame();
    EXPECT_EQ(g.IsLow(), 0);
    // Half a point of 100 would be 0.005, but a value under one whole point is drawn as an empty
    // bar.
    EXPECT_FLOAT_EQ(cHudTwoBarGauge::Fill(1.0f, 0.5f, 100), 0.0f) << "values below 1";
    g.Close();
    EXPECT_EQ(g.IsShown(), 0);
}

TEST_F(cSmall, AnOpenedTwoBarGaugeFollowsItsObjectsHitPointsUntilClosed)
{
    cHudTwoBarGauge& g = HudTwoBarGauge();
    // In place: the objects' own allocation needs the game's heaps.
    std::optional<cGameObj> a, b;
    a.emplace();
    b.emplace();
    a->hp = 600;
    b->hp = 200;
    // The gauge is given the objects, not their values, with 1000 as the common maximum: 600 and
    // 200 become 0.6 and 0.2 once the appear has run out.
    HudTwoBarGaugeOpen(1000, &*a, &*b);
    for (int i = 0; i < 120; ++i)
        g.Frame();
    ASSERT_NE(g.GetElement(), nullptr);
    EXPECT_FLOAT_EQ(g.GetFillA(), 0.6f);
    EXPECT_FLOAT_EQ(g.GetFillB(), 0.2f);
    EXPECT_EQ(g.IsLow(), 1);
    b->hp = 500;
    g.Frame();
    EXPECT_FLOAT_EQ(g.GetFillB(), 0.5f) << "read again every frame";
    EXPECT_EQ(g.IsLow(), 0);
    // This destroys the object while the optional's storage stays where it is, so the gauge has to
    // notice that the object is gone and may not go on reading its hit points.
    b.reset();
    g.Frame();
    EXPECT_FLOAT_EQ(g.GetFillB(), 0.0f) << "an object gone reads 0";
    EXPECT_FLOAT_EQ(g.GetFillA(), 0.6f);
    EXPECT_EQ(HudTwoBarGaugeClose(), 0);
    // A changed value would show if the closed gauge still followed the object; the next frame
    // must not bring the element back.
    a->hp = 1000;
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr) << "closed: the objects are let go";
    EXPECT_EQ(g.IsShown(), 0);
    HudTwoBarGaugeOpen(0, &*a, nullptr);
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr) << "no maximum, no gauge";
}

TEST_F(cSmall, ThePartnerGaugeTakesItsPostsFlashVisibilityAndCloseAtTheNextFrame)
{
    cHudTwoBarGauge& g = HudTwoBarGauge();
    HudSetPartnerGauge(1000, 800, 200);
    EXPECT_EQ(g.GetElement(), nullptr) << "posted, not yet shown";
    for (int i = 0; i < 120; ++i)
        g.Frame();
    ASSERT_NE(g.GetElement(), nullptr);
    EXPECT_FLOAT_EQ(g.GetFillA(), 0.8f) << "bar A: the hit points";
    EXPECT_FLOAT_EQ(g.GetFillB(), 0.2f) << "bar B: the drain target";
    EXPECT_EQ(g.IsLow(), 1);
    HudFlashPartnerGauge();
    EXPECT_EQ(g.IsPulsePending(), 1);
    g.Frame();
    EXPECT_EQ(g.IsPulsePending(), 0) << "the flash plays once";
    HudShowPartnerGauge(0);
    g.Frame();
    EXPECT_EQ(g.GetVisible(), 0);
    // A nonzero argument is stored as 1, so 5 reads back as 1, and this is so before the next
    // Frame has run.
    HudShowPartnerGauge(5);
    EXPECT_EQ(g.GetVisible(), 1);
    // The companion's last post and its release in one frame: closed.
    HudSetPartnerGauge(1000, 700, 700);
    // The close wins over a post made in the same frame. The second Frame below shows that the
    // post was dropped with it and not merely put off.
    HudClosePartnerGauge();
    EXPECT_NE(g.GetElement(), nullptr) << "closed by the frame, not the caller";
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr);
    EXPECT_EQ(g.IsShown(), 0);
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr) << "the close dropped the post";
    HudSetPartnerGauge(0, 10, 10);
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr) << "no maximum, no gauge";
}

TEST_F(cSmall, PartnerGaugePostsFromFourThreadsDuringFramesLeaveOneWholePost)
{
    cHudTwoBarGauge& g = HudTwoBarGauge();
    std::atomic<int> stop{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&stop, t] {
            // Each thread's post has hit points and drain target alike.
            for (int i = 0; stop.load() == 0; ++i) {
                // The four threads use the separate ranges 100 to 149, 200 to 249, 300 to 349 and
                // 400 to 449, with both values of a post equal. A frame that mixed two posts would
                // therefore nearly always show two different fills.
                const int v = 100 * (t + 1) + i % 50;
                HudSetPartnerGauge(1000, v, v);
                if (i % 7 == 0)
                    HudFlashPartnerGauge();
            }
        });
    for (int f = 0; f < 300; ++f) {
        g.Frame();
        // The element check covers frames before a post has arrived, and the first frames are left
        // out of the comparison.
        if (g.GetElement() != nullptr && f > 100) {
            ASSERT_FLOAT_EQ(g.GetFillA(), g.GetFillB()) << "frame " << f;
        }
    }
    // The posters loop until they read this, so it has to be set before the joins. The joins in
    // turn come before the close, since a late post would open the gauge again.
    stop = 1;
    for (std::thread& t : posters)
        t.join();
    HudClosePartnerGauge();
    g.Frame();
    EXPECT_EQ(g.GetElement(), nullptr);
}

TEST_F(cSmall, TheTwoBarGaugeFlagsAreSetWholeOrRaisedByTheFlagRow)
{
    cHudTwoBarGauge& g = HudTwoBarGauge();
    HudTwoBarGaugeSetFlags(0x5);
    EXPECT_EQ(g.GetFlags(), 0x5u);
    HudTwoBarGaugeFlag();
    // The flag row adds its bit and keeps 0x5, whereas HudTwoBarGaugeSetFlags replaces the whole
    // word, as the 0 below shows.
    EXPECT_EQ(g.GetFlags(), 0x5u | cHudTwoBarGauge::kFlagRaised);
    HudTwoBarGaugeSetFlags(0);
    EXPECT_EQ(g.GetFlags(), 0u);
    HudTwoBarGaugeFlag();
    g.Start();
    EXPECT_EQ(g.GetFlags(), 0u) << "a start clears them";
}

TEST_F(cSmall, ProgressBarFollowsBySteppingAndWobblesNearFull)
{
    // The arguments are value, upper and lower bound: (5 - 0) / (10 - 0) is 0.5, while two equal
    // bounds would leave a division by zero.
    EXPECT_FLOAT_EQ(cHudProgressBar::Ratio(5, 10, 10), 0.0f) << "a zero span gives 0";
    EXPECT_FLOAT_EQ(cHudProgressBar::Ratio(5, 10, 0), 0.5f);
    cHudProgressBar& p = HudProgressBar();
    p.Set(0.5f, 1, 0);
    // One Set moves the shown value by a step of 0.1 towards the target, so the first call reaches
    // 0.1 of the asked 0.5.
    EXPECT_NEAR(p.GetShown(), 0.1f, 1e-6f);
    // At 0.1 a call, twenty calls are more than the way to 0.99 needs, so the values collected
    // afterwards hold only the wobble.
    for (int i = 0; i < 20; ++i)
        p.Set(0.99f, 1, 0);
    std::vector<float> shown;
    for (int i = 0; i < 8; ++i) {
        p.Set(0.99f, 1, 0);
        shown.push_back(p.GetShown());
    }
    // The wobble holds a value for two calls and then moves by 0.01, so equal neighbours start at
    // even indices. One Set more or less before the collecting loop would shift the pairs and
    // break this check.
    for (std::size_t i = 0; i + 2 < shown.size(); i += 2) {
        EXPECT_FLOAT_EQ(shown[i], shown[i + 1]) << i;
        EXPECT_NEAR(std::fabs(shown[i + 2] - shown[i]), 0.01f, 1e-5f) << i;
    }
    p.Frame();
    EXPECT_NE(p.GetDial(), nullptr);
}

TEST_F(cSmall, TheBattleBannerOpensWithItsCueShows99As0AndMovesTheCounters)
{
    cHudBattleBanner& b = HudBattleBanner();
    EXPECT_EQ(b.GetOffset(), 20);
    b.Open(99);
    // The offset changes with the request itself, while the element, its number and the opening
    // cue wait for the next Frame.
    EXPECT_EQ(b.GetOffset(), 0) << "requested";
    b.Frame();
    ASSERT_NE(b.GetElement(), nullptr);
    EXPECT_EQ(b.GetNumber(), 0);
    EXPECT_EQ(action_test::CueCount(cHudBattleBanner::kOpenCue), 1);
    b.SetValue(42);
    b.Frame();
    // Part 20 shows the last digit, so 42 gives cell 2.
    EXPECT_EQ(b.GetElement()->GetPartCell(20), 2);
    b.End();
    b.Frame();
    EXPECT_EQ(b.GetElement(), nullptr) << "forgotten while it plays out";
    EXPECT_EQ(action_test::CueCount(cHudBattleBanner::kEndCue), 1);
    EXPECT_EQ(b.GetOffset(), 20);
}

TEST_F(cSmall, ThePipCounterShowsTensLargeAndUnitsSmall)
{
    cHudPipCounter& p = HudPipCounter();
    p.Show(23);
    EXPECT_EQ(p.GetLargeShown(), 2);
    EXPECT_EQ(p.GetSmallShown(), 3);
    ASSERT_NE(p.GetLarge(1), nullptr);
    ASSERT_NE(p.GetSmall(0), nullptr);
    EXPECT_FLOAT_EQ(p.GetLarge(1)->GetPartBasePosition(1).x, 25.0f);
    // The second large pip stands at 25, and with two of them the small row starts at 2 * 25 = 50.
    EXPECT_FLOAT_EQ(p.GetSmall(0)->GetPartBasePosition(1).x, 50.0f) << "after the large pips";
    EXPECT_FLOAT_EQ(p.GetSmall(2)->GetPartBasePosition(1).y, -23.0f);
    EXPECT_EQ(p.GetSmall(3), nullptr);
    p.Show(5);
    // Pips made for 23 are kept and only hidden when the count falls to 5, so GetLarge(0) still
    // gives an element to ask.
    EXPECT_FALSE(Shown(p.GetLarge(0), 1));
    EXPECT_TRUE(Shown(p.GetSmall(4), 1));
}

TEST_F(cSmall, TheStageOverlayOpensItsVariantOnce)
{
    ASSERT_EQ(RegisterFor(cHudStageOverlay::kId, {Numbered(0, {1}), Numbered(1, {1})}), 1);
    cHudStageOverlay& o = HudStageOverlay();
    o.Open(1);
    cHudWork* first = o.GetElement();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetHudId(), cHudStageOverlay::kId + 1);
    // While an overlay is open a second Open is ignored, even for another variant; the element
    // made for variant 1 stays.
    o.Open(0);
    EXPECT_EQ(o.GetElement(), first) << "once";
    o.Close();
    EXPECT_EQ(first->IsDead(), 1);
    EXPECT_EQ(o.GetElement(), nullptr);
}

TEST_F(cSmall, TheDrainGaugeTakesItsLowLookBelow30Percent)
{
    EXPECT_FLOAT_EQ(cHudDrainGauge::Ratio(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(cHudDrainGauge::Ratio(50, 100), 0.5f);
    cHudDrainGauge& d = HudDrainGauge();
    d.Start();
    d.Frame();
    EXPECT_EQ(d.GetBar(), nullptr) << "nothing asked";
    d.Show(50, 100);
    d.Frame();
    ASSERT_NE(d.GetBar(), nullptr);
    EXPECT_EQ(d.IsLow(), 0);
    // The looks are compared by the node that part 1 shows, so the test only needs the node to
    // change when 50 of 100 falls to 20 of 100.
    const int before = d.GetBar()->GetPartShownNode(1);
    d.Show(20, 100);
    d.Frame();
    EXPECT_EQ(d.IsLow(), 1);
    EXPECT_NE(d.GetBar()->GetPartShownNode(1), before);
    d.Close();
}

// The drain gauge stands beside the player gauge: under the info panels,
// beside the two-bar gauge in HUD style 1, lower in the other styles and
// further right in room 0x1B0.
TEST_F(cSmall, TheDrainGaugeMovesForTheInfoPanelsTheTwoBarGaugeTheStyleAndTheRoom)
{
    // Two-bar gauge and panels change the place by style. In style 1, y goes from 80 to 140 beside
    // the two-bar gauge, and to 260 or 350 under one or two panels. The other styles ignore the
    // two-bar gauge and go from 112 to -70 or -160, with x at -510. Room 0x1B0 adds 170 to x
    // alone: -505 becomes -335 and -510 becomes -340.
    struct cCase {
        const char* what;
        int style, panels, twoBar, room;
        float x, y;
    } const cases[] = {
        {"style 1", 1, 0, 0, 0, -505, 80},
        {"style 0", 0, 0, 0, 0, -505, 112},
        {"style 2", 2, 0, 0, 0, -505, 112},
        {"two-bar gauge, style 1", 1, 0, 1, 0, -505, 140},
        {"two-bar gauge, style 0", 0, 0, 1, 0, -505, 112},
        {"one panel, style 1", 1, 1, 1, 0, -505, 260},
        {"two panels, style 1", 1, 2, 0, 0, -505, 350},
        {"one panel, style 0", 0, 1, 0, 0, -510, -70},
        {"two panels, style 2", 2, 2, 1, 0, -510, -160},
        {"room 0x1B0", 0, 0, 0, 0x1B0, -335, 112},
        {"room 0x1B0 under a panel", 0, 1, 0, 0x1B0, -340, -70},
        {"another room", 1, 0, 0, 0x1A0, -505, 80},
    };
    // Static, so that the lambdas below can read them without a capture and see the values of the
    // current case.
    static int panels = 0, room = 0;
    cHudIconGauge::cSource source;
    source.infoPanels = [] { return panels; };
    source.room = [] { return room; };
    // The source is set on the icon gauge, but the drain gauge takes its panels and room from it
    // as well.
    cHudIconGauge::SetSource(source);
    const int style = HudStyleWord();
    cHudDrainGauge& d = HudDrainGauge();
    d.Start();
    d.Show(50, 100);
    // The gauge runs through the cases without a new Start, so its place must be worked out again
    // in each Frame and may not depend on the case before.
    for (const cCase& c : cases) {
        panels = c.panels;
        room = c.room;
        HudSetStyleWord(c.style);
        d.SetTwoBarShown(c.twoBar);
        d.Frame();
        ASSERT_NE(d.GetBar(), nullptr);
        EXPECT_FLOAT_EQ(d.GetPlace().x, c.x) << c.what;
        EXPECT_FLOAT_EQ(d.GetPlace().y, c.y) << c.what;
        EXPECT_FLOAT_EQ(d.GetBar()->GetPartBasePosition(1).y, c.y) << c.what;
    }
    d.Close();
    HudSetStyleWord(style);
    cHudIconGauge::SetSource({});
}

TEST_F(cSmall, TheHudStartHandsTheSideGaugesTheCurrentRoom)
{
    // The tests above leave an empty source behind. HudReset connects the side gauges to the
    // current room again, which is what makes the override below reach them.
    HudReset();
    const int style = HudStyleWord();
    HudSetStyleWord(0);
    gGameProgress.checkpoint.roomOverride = 0x1B0;
    cHudDrainGauge& d = HudDrainGauge();
    d.Show(50, 100);
    d.Frame();
    EXPECT_FLOAT_EQ(d.GetPlace().x, -335.0f);
    gGameProgress.checkpoint.roomOverride = 0x1A0;
    d.Frame();
    EXPECT_FLOAT_EQ(d.GetPlace().x, -505.0f);
    gGameProgress.checkpoint.roomOverride = -1;
    d.Close();
    HudSetStyleWord(style);
}

TEST_F(cSmall, TheTwoBarGaugeRaisesTheFacadeWordWhichTheFrameHandsToTheSideGauges)
{
    const int style = HudStyleWord();
    // Style 1 is needed here, because in the other styles y is 112 with or without the two-bar
    // gauge.
    HudSetStyleWord(1);
    cHudDrainGauge& d = HudDrainGauge();
    d.Start();
    d.Show(50, 100);
    HudTwoBarGauge().Set(0, 1, 1);
    EXPECT_EQ(HudIsTwoBarShown(), 0) << "no maximum, no gauge";
    HudTwoBarGauge().Set(100, 50, 50);
    EXPECT_EQ(HudIsTwoBarShown(), 1);
    // HudFrame has to run before the drain gauge's own Frame: it hands over the word that Set
    // raised at once, and only then does y go from 80 to 140.
    HudFrame();
    d.Frame();
    EXPECT_FLOAT_EQ(d.GetPlace().y, 140.0f) << "beside the two-bar gauge";
    EXPECT_EQ(HudTwoBarGaugeClose(), 0);
    EXPECT_EQ(HudIsTwoBarShown(), 0);
    HudFrame();
    d.Frame();
    EXPECT_FLOAT_EQ(d.GetPlace().y, 80.0f);
    d.Close();
    HudSetStyleWord(style);
}

} // namespace

namespace {

// The side gauges follow the orb rows above 8 and 16 magic units under the
// info panels and beside the alternate display (there 20 lower outside
// HUD style 1).
TEST_F(cSmall, TheSideGaugesMoveWithTheOrbRowsAndTheAlternateDisplay)
{
    // More than 8 units shift y by 10 and more than 16 by 22, added in style 1 and taken off in
    // the others: 260 + 22 = 282, but -160 - 22 = -182. The alternate display takes off 20 in
    // style 0, so 9 units give 112 - 20 - 10 = 82. Without panel or alternate display the units do
    // not count.
    struct cCase {
        const char* what;
        int style, panels, magic, alternate;
        float y;
    } const cases[] = {
        {"8 units", 0, 1, 8, 0, -70},
        {"9 units under a panel, style 0", 0, 1, 9, 0, -80},
        {"17 units under two panels, style 2", 2, 2, 17, 0, -182},
        {"17 units under a panel, style 1", 1, 1, 17, 0, 282},
        {"no panel, no alternate display", 0, 0, 17, 0, 112},
        {"alternate display, style 0", 0, 0, 8, 1, 92},
        {"alternate display, 9 units, style 0", 0, 0, 9, 1, 82},
        {"alternate display, 17 units, style 1", 1, 0, 17, 1, 102},
        {"alternate display, 8 units, style 1", 1, 0, 8, 1, 80},
    };
    static int panels = 0, magic = 0, alternate = 0;
    cHudIconGauge::cSource source;
    source.infoPanels = [] { return panels; };
    source.magicUnits = [] { return magic; };
    source.alternate = [] { return alternate; };
    cHudIconGauge::SetSource(source);
    const int style = HudStyleWord();
    cHudDrainGauge& d = HudDrainGauge();
    d.Start();
    d.Show(50, 100);
    for (const cCase& c : cases) {
        panels = c.panels;
        magic = c.magic;
        alternate = c.alternate;
        HudSetStyleWord(c.style);
        d.Frame();
        EXPECT_FLOAT_EQ(d.GetPlace().y, c.y) << c.what;
    }
    d.Close();
    HudSetStyleWord(style);
    cHudIconGauge::SetSource({});
}

} // namespace

#include "ui/hud/cHudPlayerGauge.h"

namespace {

// Part 2 of the two-bar gauge rises for few health and magic units in the
// HUD styles other than 1.
TEST_F(cSmall, TheTwoBarGaugeRisesForAShortPlayerGauge)
{
    // From 175, 7 health units add 20, while 15 magic units add 12 and 7 add 22. Both shifts add
    // up: 175 + 20 + 22 = 217. Style 1 stays at 175 even with 5 and 5, and 10 health with 16 magic
    // units is already enough for no shift.
    struct cCase {
        int style, health, magic;
        float y;
    } const cases[] = {{0, 10, 16, 175}, {1, 5, 5, 175},  {0, 7, 16, 195},
                       {2, 10, 15, 187}, {0, 10, 7, 197}, {0, 7, 7, 217}};
    static int health = 0, magic = 0;
    // The source is copied and just the two unit callbacks are replaced, so the gauge keeps its
    // other callbacks during the test and gets the whole set back afterwards.
    const cHudPlayerGauge::cSource kept = cHudPlayerGauge::GetSource();
    cHudPlayerGauge::cSource source = kept;
    source.healthUnits = [] { return health; };
    source.magicUnits = [] { return magic; };
    cHudPlayerGauge::SetSource(source);
    const int style = HudStyleWord();
    cHudTwoBarGauge& g = HudTwoBarGauge();
    g.Set(100, 50, 50);
    for (const cCase& c : cases) {
        health = c.health;
        magic = c.magic;
        HudSetStyleWord(c.style);
        g.Frame();
        ASSERT_NE(g.GetElement(), nullptr);
        EXPECT_FLOAT_EQ(g.GetElement()->GetPartBasePosition(2).y, c.y)
            << c.style << " " << c.health << " " << c.magic;
    }
    g.Close();
    HudSetStyleWord(style);
    cHudPlayerGauge::SetSource(kept);
}

} // namespace

#include "ui/hud/cHudBattleBanner.h"
#include "ui/hud/cHudComboDisplay.h"
#include "ui/hud/cHudCurrencyCounter.h"

namespace {

// The HUD frame hands the combo display and the currency counter the
// battle banner's offset: 20 without a banner, 0 while one is asked for.
TEST_F(cSmall, TheComboAndTheCurrencyStandByTheBattleBanner)
{
    HudReset();
    HudFrame();
    EXPECT_FLOAT_EQ(HudComboDisplay().GetBannerOffset(), 20.0f);
    EXPECT_FLOAT_EQ(HudCurrencyCounter().GetBannerOffset(), 20.0f);
    // No banner frame is needed first: the request already sets the offset to 0, and one HudFrame
    // passes it to both displays.
    HudBattleBanner().Open(3);
    HudFrame();
    EXPECT_FLOAT_EQ(HudComboDisplay().GetBannerOffset(), 0.0f);
    EXPECT_FLOAT_EQ(HudCurrencyCounter().GetBannerOffset(), 0.0f);
    HudBattleBanner().Reset();
}

} // namespace
