// The cockpit elements: the mash gauge's wide count, the count panel's
// three-quarter flash, the bonus tally's scaled number and the alternate
// panel's emptied icons.

#include "ActionTestSupport.h"

#include "ui/PromptHolder.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/cHudBonusPanels.h"
#include "ui/hud/cHudCockpitPanels.h"
#include "ui/hud/cHudInfoPanels.h"
#include "ui/hud/cHudMashGauge.h"
#include "ui/hud/cHudPlayerAltPanel.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;
using action_test::CueCount;
using action_test::With;
using list_test::Numbered;

// The three registrations also serve the count panels, the accessory mark and the info panels,
// which the tests create without registering anything more.
class cCockpit : public cActionElements {
protected:
    void SetUp() override
    {
        cActionElements::SetUp();
        ASSERT_EQ(RegisterFor(cHudMashGauge::kId, {Numbered(5, {1, 2, 10, 11, 12, 13, 20, 100}), Numbered(15, {1, 2, 3, 4})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudPlayerAltPanel::kId,
                              {Numbered(0, With({1}, 10, 14)), Numbered(1, {1}), Numbered(2, {1}),
                               Numbered(100, {1, 900}), Numbered(20, With({1, 20, 21, 100}, 10, 12)),
                               Numbered(21, With({1, 20, 21, 100}, 10, 12))}),
                  1);
        ASSERT_EQ(RegisterFor(cHudBonusTally::kId,
                              {Numbered(24, With(With({1, 60, 61, 990}, 10, 16), 20, 24)), Numbered(20, {1, 990}),
                               Numbered(23, {1, 13, 14, 15, 16, 40}), Numbered(22, With({1}, 10, 24))}),
                  1);
    }
};

TEST_F(cCockpit, AMashCountAbove900MovesPartTwo32Left)
{
    // The two counts stand on both sides of the limit. At 900 part 2 stays at the anchor's x of
    // 100; at 901 it moves to 100 - 32 = 68. Part 1 stands at 100 + 50 in both cases.
    for (int count : {900, 901}) {
        auto* g = Make<cHudMashGauge>(cHudMashGauge::kId);
        ASSERT_NE(g, nullptr);
        g->SetAnchor(D3DXVECTOR4(100, 50, 0, 1));
        g->SetCountA(count);
        g->Update();
        EXPECT_FLOAT_EQ(g->GetPartBasePosition(2).x, count > 900 ? 68.0f : 100.0f) << count;
        EXPECT_FLOAT_EQ(g->GetPartBasePosition(1).x, 150.0f);
        g->Close();
    }
}

TEST_F(cCockpit, TheMashGaugeShowsItsCountAtLife150AndExpires)
{
    auto* g = Make<cHudMashGauge>(cHudMashGauge::kId);
    ASSERT_NE(g, nullptr);
    g->SetNumberFlag(1);
    g->SetCountA(37);
    // Each Update uses up one unit of life, so this runs the gauge down to the life at which its
    // number appears. 37 then fills parts 13 and 12, and part 11 stays hidden.
    for (int i = 0; i < cHudMashGauge::kLife - cHudMashGauge::kNumberLife; ++i)
        g->Update();
    EXPECT_TRUE(Shown(g, 1));
    EXPECT_EQ(g->GetPartCell(13), 7);
    EXPECT_EQ(g->GetPartCell(12), 3);
    EXPECT_FALSE(Shown(g, 11)) << "leading zeros hidden";
    EXPECT_EQ(g->IsExpired(), 0);
    // The gauge counts as expired straight after this call, with no Update between.
    g->Expire(200);
    EXPECT_EQ(g->IsExpired(), 1);
    g->Close();
}

TEST_F(cCockpit, TheCountPanelFlashesPastThreeQuarters)
{
    // Exactly three quarters does not flash: 3 of 4 gives 0. The rows fit a x 4 > b x 3, which
    // needs no division, so a maximum of 0 is no special case: 0 of 0 gives 0 and 1 of 0 gives 1.
    struct {
        int a, b, flashes;
    } const cases[] = {{8, 10, 1}, {7, 10, 0}, {0, 0, 0}, {1, 0, 1}, {4, 4, 1}, {3, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudCountPanel::IsPastThreeQuarters(c.a, c.b), c.flashes) << c.a << " / " << c.b;

    for (int a : {8, 7}) {
        auto* frame = HudWorkManager::Create(cHudPlayerAltPanel::kFrameId, 64, 0);
        auto* p = Make<cHudCountPanel>(cHudCountPanel::kFirstId);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(frame, nullptr);
        // The frame is linked before the values are shown, because the flash is taken from the
        // frame.
        p->LinkFrame(frame);
        // The node is read first because the test looks for a change, not for a certain node: 8 of
        // 10 must change it and 7 of 10 must leave it alone.
        const int before = p->GetPartShownNode(12);
        p->ShowValues(a, 10);
        EXPECT_EQ(p->GetPartCell(11), a);
        EXPECT_EQ(p->GetPartCell(21), 0) << "zeros kept";
        EXPECT_EQ(p->GetPartCell(20), 1);
        EXPECT_EQ(p->GetPartShownNode(12) != before, a == 8) << "a = " << a;
        // The panel goes before the frame it is linked to.
        p->Close();
        frame->Close();
    }
}

TEST_F(cCockpit, TheTallyScalesItsSecondNumberByTheRate)
{
    // The product is cut, not rounded: 3.5 becomes 3. A negative number gives 0 and not -3.
    EXPECT_EQ(cHudBonusTally::Scaled(7, 0.5f), 3);
    EXPECT_EQ(cHudBonusTally::Scaled(-7, 0.5f), 0);
    EXPECT_EQ(cHudBonusTally::Scaled(100, 1.5f), 150);
    auto* t = Make<cHudBonusTally>(cHudBonusTally::kId);
    ASSERT_NE(t, nullptr);
    t->ShowPair1(7, 0.5f);
    EXPECT_EQ(t->GetPartCell(12), 7) << "ones first";
    EXPECT_EQ(t->GetPartCell(24), 3);
    EXPECT_FALSE(Shown(t, 23));
    // Here the digits run upwards from the units: 12 puts 2 in part 60 and 1 in part 61. The
    // scaled 12 x 0.5 = 6 goes to part 16.
    t->ShowPair2(12, 0.5f);
    EXPECT_EQ(t->GetPartCell(60), 2);
    EXPECT_EQ(t->GetPartCell(61), 1);
    EXPECT_EQ(t->GetPartCell(16), 6);
    t->Close();
}

TEST_F(cCockpit, TheAlternatePanelPlaysCue939OncePerNewlyEmptiedIcon)
{
    auto* p = Make<cHudPlayerAltPanel>(cHudPlayerAltPanel::kId);
    ASSERT_NE(p, nullptr);
    // Three icons are in use and one is full, so icons 1 and 2 are empty. Each plays the cue once,
    // which makes two.
    p->SetCounts(3, 1);
    p->Update();
    EXPECT_EQ(CueCount(cHudPlayerAltPanel::kEmptiedCue), 2);
    for (int i = 0; i < cHudPlayerAltPanel::kIcons; ++i) {
        ASSERT_NE(p->GetBack(i), nullptr);
        ASSERT_NE(p->GetFront(i), nullptr);
        EXPECT_EQ(Shown(p->GetBack(i), 1), i < 3) << i;
        EXPECT_EQ(Shown(p->GetFront(i), 1), i < 3) << i;
    }
    p->Update();
    EXPECT_EQ(CueCount(cHudPlayerAltPanel::kEmptiedCue), 2) << "latched";
    // The Update between the two counts matters: it sees icon 1 full again and releases its latch,
    // so that emptying it can play the cue a third time.
    p->SetCounts(3, 2);
    p->Update();
    p->SetCounts(3, 1);
    p->Update();
    EXPECT_EQ(CueCount(cHudPlayerAltPanel::kEmptiedCue), 3) << "icon 1 emptied again";
    p->Close();
}

// It stands outside the test so that the source's lambda can read it without a capture and the
// test can change the answer midway.
int gEquipped = 0;

TEST_F(cCockpit, ThePromptHolderShowsTheMarkWhileTheChapterIsMarkedAndAccessory10IsOff)
{
    PromptHolder::Reset();
    PromptHolder::cSource source;
    source.accessoryEquipped = [](int id) { return id == 10 ? gEquipped : 0; };
    source.chapterMarked = [] { return 1; };
    PromptHolder::SetSource(source);
    // A marked chapter is not enough. The holder makes its element only once RequestShow has been
    // called.
    PromptHolder::Update();
    EXPECT_EQ(PromptHolder::HasElement(), 0) << "nothing asked";
    PromptHolder::RequestShow();
    PromptHolder::Update();
    ASSERT_EQ(PromptHolder::HasElement(), 1);
    auto* mark = dynamic_cast<cHudAccessoryMarkElement*>(PromptHolder::GetElement());
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(Shown(mark, 2)) << "pad";
    EXPECT_FALSE(Shown(mark, 4));
    EXPECT_FLOAT_EQ(mark->GetPartFade(1), 1.0f);
    // Putting the accessory on does not close the element; it only fades to 0 and can come back.
    gEquipped = 1;
    PromptHolder::Update();
    EXPECT_FLOAT_EQ(mark->GetPartFade(1), 0.0f);
    // The picture follows the input device at each Update: part 2 for the pad, part 4 for device
    // 0.
    HudInputDevice = 0;
    mark->Update();
    EXPECT_FALSE(Shown(mark, 2));
    EXPECT_TRUE(Shown(mark, 4));
    PromptHolder::Close();
    EXPECT_EQ(mark->IsDead(), 1);
    EXPECT_EQ(PromptHolder::HasElement(), 0);
    PromptHolder::SetSource({});
    PromptHolder::Reset();
    gEquipped = 0;
}

TEST_F(cCockpit, InfoPanelsStackUnderOneFrame)
{
    HudSetStyleWord(0);
    cHudInfoPanels& p = HudInfoPanels();
    p.Start();
    EXPECT_EQ(p.Count(), 0);
    p.Set(0, 8, 10);
    p.Set(2, 1, 4);
    // This call adds no panel, so the count below stays at two.
    p.Set(5, 1, 1);
    EXPECT_EQ(p.Count(), 2);
    ASSERT_NE(p.GetPanel(0), nullptr);
    ASSERT_NE(p.GetPanel(2), nullptr);
    EXPECT_EQ(p.GetPanel(0)->GetMode(), 0);
    EXPECT_EQ(p.GetPanel(2)->GetMode(), 2) << "the third panel's id";
    EXPECT_NE(p.GetPanel(0)->GetPartShownNode(12), 0) << "8 of 10 flashes from the shared frame";
    p.Frame();
    // Two slots further on, the panel stands 16 to the right of this one and 280 away in y.
    EXPECT_EQ(p.GetPanel(0)->GetPartBasePosition(1), D3DXVECTOR4(-498, 70, 0, 0));
    EXPECT_EQ(p.GetPanel(2)->GetPartBasePosition(1), D3DXVECTOR4(-482, -210, 0, 0)) << "w is not a position";
    p.Reset();
    EXPECT_EQ(p.Count(), 0);
}

} // namespace

namespace {

TEST_F(cCockpit, TheManagersMashGaugeTakesItsCountAtOpeningAndExpiresOnCloseMain)
{
    HudManager::Reset();
    HudManager::Start();
    HudManager::OpenMashGauge(901);
    auto* g = dynamic_cast<cHudMashGauge*>(HudManager::State().mashGauge);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetCountA(), 901);
    HudManager::Frame();
    EXPECT_EQ(HudManager::State().mashGauge, g);
    // The life is read before the close because CloseMain shortens it by 40 and leaves the gauge
    // alive to run out.
    const int life = g->GetLife();
    HudManager::CloseMain();
    EXPECT_EQ(g->GetLife(), life - 40);
    HudManager::Reset();
}

} // namespace

#include "state/GameProgress.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"

namespace {

// Started with the HUD, the info panels follow the magic unit count.
TEST_F(cCockpit, StartedInfoPanelsFollowTheMagicUnits)
{
    HudSetStyleWord(0);
    HudReset();
    cHudInfoPanels& p = HudInfoPanels();
    p.Set(0, 8, 10);
    ASSERT_NE(p.GetPanel(0), nullptr);
    p.Frame();
    const float rows = cGameProgress::GetGaugeUnits() > 16 ? 22.0f : cGameProgress::GetGaugeUnits() > 8 ? 10.0f : 0.0f;
    // With 0 rows the next check would pass even if the panels ignored the magic units, so the
    // test insists on a real shift first.
    ASSERT_GT(rows, 0.0f) << "the fixture's progress has more than eight units";
    EXPECT_FLOAT_EQ(p.GetPanel(0)->GetPartBasePosition(1).y, 70.0f - rows);
    HudManagerResetAll();
    // Only the panels are started again, not the whole manager set, so nothing hands them a unit
    // source and they stay at the unshifted 70.
    p.Start();
    p.Set(0, 8, 10);
    p.Frame();
    EXPECT_FLOAT_EQ(p.GetPanel(0)->GetPartBasePosition(1).y, 70.0f) << "no source once reset";
    p.Reset();
}

} // namespace
