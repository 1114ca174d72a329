// The enemy gauges: the ten-gauge limit, focus and its release, stacking
// with an ended gauge, the kinds by enemy id, flashes, alpha, the show
// timer's fade and the lock under several workers.

#include "../element/ListTestSupport.h"

#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudEnemyGaugeManager.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudPositionSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using list_test::Numbered;

// The scene's number is decoded from the element's id, so the factory finds it under that id. All
// the gauge scenes share one part list, which holds the nodes the tests ask for.
fixtures::IddScene GaugeScene(std::uint32_t id)
{
    return Numbered(static_cast<std::uint32_t>(HudId::DecodeScene(id)), {1, 91, 92, 115, 900, 901, 911, 912, 950});
}

// The fixture registers the gauge scenes and starts the shared manager. Most tests make gauges
// with Make, let gauges.Frame carry out what was requested, and then read the result.
class cEnemyGauges : public list_test::cListElements {
protected:
    // SetUp asks this to decide which kind-2 scene to register. A derived fixture can answer
    // differently because the object is fully built by the time SetUp runs.
    virtual bool WithKind2Frame() const { return false; }
    HudEnemyGaugeManager& gauges = HudEnemyGauges();
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<fixtures::IddScene> core;
        for (std::uint32_t id : {cHudEnemyGauge::kFrameId, cHudEnemyGauge::kFrameKind1Id, cHudEnemyGauge::kFrameKind4Id,
                                 cHudEnemyGauge::kPlateId, cHudEnemyGauge::kPlateKind4Id, cHudEnemyGauge::kBarId,
                                 cHudEnemyGauge::kHighlightId, cHudEnemyGauge::kFocusFrameId})
            core.push_back(GaugeScene(id));
        ASSERT_EQ(RegisterFor(cHudEnemyGauge::kFrameId, core), 1);
        // The kind-2 frame's file lacks its scene unless asked for: that
        // frame cannot be made.
        ASSERT_EQ(RegisterFor(cHudEnemyGauge::kFrameKind2Id,
                              {WithKind2Frame() ? GaugeScene(cHudEnemyGauge::kFrameKind2Id) : Numbered(7, {1})}),
                  1);
        // Two frames come from this one registration: the kind-5 scene is found in the file
        // registered under the kind-3 id.
        ASSERT_EQ(RegisterFor(cHudEnemyGauge::kFrameKind3Id, {GaugeScene(cHudEnemyGauge::kFrameKind3Id),
                                                              GaugeScene(cHudEnemyGauge::kFrameKind5Id)}),
                  1);
        // The style word is global and moves the gauges, so it is set to 0 before the start and
        // again in TearDown. Tests that change it need not put it back.
        HudSetStyleWord(0);
        gauges.Start();
    }
    void TearDown() override
    {
        gauges.Reset();
        HudSetStyleWord(0);
        cListElements::TearDown();
    }
    // Returns null when the manager has no record left, and callers near the limit count on that.
    // Otherwise the gauge has its kind set from the enemy id and is full, 1000 of 1000.
    cHudEnemyGauge* Make(std::uint32_t enemyId = 0x20010)
    {
        cHudEnemyGauge* g = gauges.Create();
        if (g != nullptr) {
            g->ApplyEnemyId(enemyId);
            g->SetValues(1000, 1000, 0);
        }
        return g;
    }
};

TEST_F(cEnemyGauges, TheEleventhEnemyGetsNoGaugeUntilOneIsReleased)
{
    std::vector<cHudEnemyGauge*> made;
    for (int i = 0; i < HudEnemyGaugeManager::kGauges; ++i) {
        made.push_back(Make());
        ASSERT_NE(made.back(), nullptr) << i;
        ASSERT_NE(made.back()->GetFrame(), nullptr);
        ASSERT_NE(made.back()->GetBar(), nullptr);
    }
    // All ten records are in use, so the eleventh request gets null rather than an older enemy's
    // gauge.
    EXPECT_EQ(gauges.Create(), nullptr);
    EXPECT_EQ(gauges.LiveCount(), 10);
    // A record from the middle is released to show that any free one is found again, not just the
    // last.
    gauges.Release(made[4]);
    EXPECT_NE(Make(), nullptr) << "its record is free again";
    EXPECT_EQ(gauges.LiveCount(), 10);
    gauges.Reset();
    EXPECT_EQ(gauges.Create(), nullptr) << "not started";
}

TEST_F(cEnemyGauges, ReleasingTheFocusRefocusesTheFirstGaugeNextFrame)
{
    cHudEnemyGauge* a = Make();
    cHudEnemyGauge* b = Make();
    cHudEnemyGauge* c = Make();
    // Nobody has asked for a focus yet; the manager gave it to the first gauge by itself.
    EXPECT_EQ(gauges.GetFocus(), a) << "the first gauge";
    // SetFocus only notes the wish. The focused flags and the highlight change hands in the Frame
    // that follows.
    gauges.SetFocus(c);
    gauges.Frame();
    EXPECT_EQ(c->IsFocused(), 1);
    EXPECT_EQ(a->IsFocused(), 0);
    EXPECT_NE(c->GetHighlight(), nullptr);
    EXPECT_EQ(a->GetHighlight(), nullptr);
    EXPECT_EQ(gauges.GetLastFocus(), c);
    // Both pointers must be cleared within Release, since the record can be handed to another
    // enemy before the next Frame chooses a new focus.
    gauges.Release(c);
    EXPECT_EQ(gauges.GetFocus(), nullptr);
    EXPECT_EQ(gauges.GetLastFocus(), nullptr);
    gauges.Frame();
    EXPECT_EQ(gauges.GetFocus(), a);
    EXPECT_EQ(a->IsFocused(), 1);
    EXPECT_EQ(b->IsFocused(), 0);
}

TEST_F(cEnemyGauges, GaugesStackInListOrderAndAnEndedOneTakesIndexOne)
{
    cHudEnemyGauge* g[4] = {Make(), Make(), Make(), Make()};
    gauges.Frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g[i]->GetStack(), i);
    // The ended gauge would get index 1 anyway, so the order does not change here. The second half
    // of the test is where the rule shows.
    g[1]->SetEnd(1);
    gauges.Frame();
    const int expected[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g[i]->GetStack(), expected[i]) << i;
    // Now gauge 0 has ended and gauge 1 is live again. The first live gauge moves up to index 0,
    // the ended one takes 1, and the others keep 2 and 3.
    g[0]->SetEnd(1);
    g[1]->SetEnd(0);
    gauges.Frame();
    const int second[4] = {1, 0, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g[i]->GetStack(), second[i]) << i;
}

TEST_F(cEnemyGauges, TheShownStackMovesByAFifthAndTheOffsetFollowsTheStyle)
{
    cHudEnemyGauge* a = Make();
    cHudEnemyGauge* b = Make();
    cHudEnemyGauge* c = Make();
    gauges.Frame();
    EXPECT_FLOAT_EQ(c->GetShownStack(), 2.0f) << "set at once the first time";
    // With the two gauges before it gone, c's place drops from 2 to 0. The shown value follows by
    // 0.2 a frame: 1.8 after the first, and 0 after ten.
    gauges.Release(a);
    gauges.Release(b);
    gauges.Frame();
    EXPECT_FLOAT_EQ(c->GetShownStack(), 1.8f);
    for (int i = 0; i < 9; ++i)
        gauges.Frame();
    EXPECT_FLOAT_EQ(c->GetShownStack(), 0.0f);
    EXPECT_FLOAT_EQ(c->GetVerticalOffset(), 0.0f);
    // In these rows styles 0 and 3 do not move the gauge. Style 1 gives positive offsets and style
    // 2 negative ones, except for kind 4, where style 2 gives 18.
    const struct {
        int style, kind, boss, stackOffset;
        float offset;
    } cases[] = {{0, 0, 0, 2, 0.0f},  {1, 0, 0, 0, 18.0f}, {2, 0, 0, 1, -12.0f}, {1, 0, 1, 3, 18.0f},
                 {1, 1, 0, 0, 17.5f}, {2, 2, 0, 0, -34.0f}, {1, 3, 0, 0, 10.0f},  {2, 3, 0, 0, -22.0f},
                 {1, 4, 0, 0, 16.0f}, {2, 4, 0, 0, 18.0f},  {3, 1, 0, 0, 0.0f}};
    for (const auto& k : cases)
        EXPECT_FLOAT_EQ(cHudEnemyGauge::StyleOffset(k.style, k.kind, k.boss, k.stackOffset), k.offset)
            << k.style << " " << k.kind;
}

TEST_F(cEnemyGauges, ThePlateAndTheFrameStandAtTheirBaseLessTheOffsetEveryFrame)
{
    HudSetStyleWord(1);
    cHudEnemyGauge* g = Make();
    ASSERT_NE(g, nullptr);
    // The base places are read before the first Frame, while no offset has been applied yet.
    const float plateY = g->GetPlate()->GetPartBasePosition(1).y;
    const float frameY = g->GetFrame()->GetPartBasePosition(1).y;
    // Several frames are needed to see that the offset is taken from the base each time. Taken
    // from the last place, it would add up to 18, 36 and 54.
    for (int frame = 1; frame <= 3; ++frame) {
        gauges.Frame();
        EXPECT_FLOAT_EQ(g->GetVerticalOffset(), 18.0f);
        EXPECT_FLOAT_EQ(g->GetPlate()->GetPartBasePosition(1).y, plateY - 18.0f) << "frame " << frame;
        EXPECT_FLOAT_EQ(g->GetFrame()->GetPartBasePosition(1).y, frameY - 18.0f) << "frame " << frame;
    }
    // A rebuilt plate stands where the first did.
    g->SetNameStyle(2);
    gauges.Frame();
    g->SetNameStyle(1);
    gauges.Frame();
    gauges.Frame();
    // A base read from the already moved plate would leave the new one at plateY - 36.
    EXPECT_FLOAT_EQ(g->GetPlate()->GetPartBasePosition(1).y, plateY - 18.0f);
}

TEST_F(cEnemyGauges, KindsByEnemyIdBuildTheirFrames)
{
    // The kind alone does not settle the frame: 0x20500 and 0x20510 are both kind 3, but variant 1
    // uses the kind-3 frame and variant 0 the kind-5 one. Neighbouring ids can also differ only in
    // the frame node, as 0x20041 and 0x20040 do.
    const struct {
        std::uint32_t enemy;
        int kind, variant, boss, node;
        std::uint32_t frame, plate;
    } cases[] = {
        {0x20010, 0, 0, 0, 0, cHudEnemyGauge::kFrameId, cHudEnemyGauge::kPlateId},
        {0x20500, 3, 1, 0, 0, cHudEnemyGauge::kFrameKind3Id, cHudEnemyGauge::kPlateId},
        {0x20510, 3, 0, 0, 0, cHudEnemyGauge::kFrameKind5Id, cHudEnemyGauge::kPlateId},
        {0x21001, 4, 0, 0, 0, cHudEnemyGauge::kFrameKind4Id, cHudEnemyGauge::kPlateKind4Id},
        {0x21003, 1, 0, 0, 0, cHudEnemyGauge::kFrameKind1Id, cHudEnemyGauge::kPlateId},
        {0x20300, 0, 0, 1, 0, cHudEnemyGauge::kFrameId, cHudEnemyGauge::kPlateId},
        {0x20041, 0, 0, 0, 900, cHudEnemyGauge::kFrameId, cHudEnemyGauge::kPlateId},
        {0x20040, 0, 0, 0, 901, cHudEnemyGauge::kFrameId, cHudEnemyGauge::kPlateId},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.enemy);
        cHudEnemyGauge* g = Make(k.enemy);
        ASSERT_NE(g, nullptr);
        gauges.Frame();
        EXPECT_EQ(g->GetKind(), k.kind);
        EXPECT_EQ(g->GetVariant(), k.variant);
        EXPECT_EQ(g->IsBoss(), k.boss);
        EXPECT_EQ(g->GetFrameNode(), k.node);
        ASSERT_NE(g->GetFrame(), nullptr);
        EXPECT_EQ(g->GetFrame()->GetHudId(), k.frame);
        ASSERT_NE(g->GetPlate(), nullptr);
        EXPECT_EQ(g->GetPlate()->GetHudId(), k.plate);
        // Released so that each case starts with an empty list and its gauge is again the first
        // and focused one.
        gauges.Release(g);
    }
}

TEST_F(cEnemyGauges, AFrameThatCannotBeMadeLeavesTheNormalKind)
{
    // This id asks for kind 2, whose frame has no scene in this fixture. The gauge falls back to
    // the normal kind as well as the normal frame, so the two still agree.
    cHudEnemyGauge* g = Make(0x20600);
    gauges.Frame();
    EXPECT_EQ(g->GetKind(), cHudEnemyGauge::kKindNormal);
    ASSERT_NE(g->GetFrame(), nullptr);
    EXPECT_EQ(g->GetFrame()->GetHudId(), cHudEnemyGauge::kFrameId);
}

TEST_F(cEnemyGauges, HitFlashesValuesAndAZeroMaximum)
{
    cHudEnemyGauge* g = Make();
    // 250 of 1000 fills a quarter and counts as low. The last argument of 1 holds the lag where it
    // is while the fill moves at once.
    g->SetValues(1000, 250, 1);
    g->RequestBigFlash();
    gauges.Frame();
    EXPECT_EQ(g->GetLastFlash(), cHudEnemyGauge::kBigFlashNode);
    EXPECT_FLOAT_EQ(g->GetFill(), 0.25f);
    EXPECT_EQ(g->IsLow(), 1);
    EXPECT_FLOAT_EQ(g->GetLag(), 0.0f) << "held while shown";
    g->RequestSmallFlash();
    gauges.Frame();
    EXPECT_EQ(g->GetLastFlash(), cHudEnemyGauge::kSmallFlashNode);
    g->SetValues(1000, 250, 0);
    // The lag does not jump when the flag is dropped. It stays for the rest of the hold and has
    // reached the fill after these 21 frames.
    for (int i = 0; i < 21; ++i)
        gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetLag(), 0.25f) << "the lag catches up once the hold has run out";
    // A maximum of 0 has to be caught before dividing, since 0 / 0 in floating point is not a
    // number and would spread to the fill and the lag.
    g->SetValues(0, 0, 0);
    gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetFill(), 0.0f);
    EXPECT_FLOAT_EQ(g->GetLag(), 0.0f);
    g->SetEnd(1);
    // 900 of 1000 would give a fill of 0.9; an ended gauge keeps its 0.
    g->SetValues(1000, 900, 0);
    gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetFill(), 0.0f) << "ignored once ended";
}

TEST_F(cEnemyGauges, AlphaSlidesTowardsItsFocusTargetAndTheBarFollows)
{
    cHudEnemyGauge* a = Make();
    cHudEnemyGauge* b = Make();
    gauges.Frame();
    EXPECT_FLOAT_EQ(a->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(b->GetAlpha(), 0.7f) << "the first target at once";
    // The focused gauge aims for 1.0 and the others for 0.7, moving 0.1 a frame: b goes from 0.7
    // to 0.8 while a goes from 1.0 to 0.9.
    gauges.SetFocus(b);
    gauges.Frame();
    EXPECT_FLOAT_EQ(b->GetAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 0.9f);
    EXPECT_FLOAT_EQ(a->GetBarWidth(), 0.71f);
    // Both bars start from the same layout place: 10 % more slide and the
    // focused gauge's 128 in place of 90.
    EXPECT_NEAR(b->GetBarPlace().x - a->GetBarPlace().x, 0.1f * 470.0f + 38.0f, 1e-3f);
}

TEST_F(cEnemyGauges, ADeadEnemysGaugeFadesAfterFiftyFramesAndHides)
{
    cHudEnemyGauge* g = Make();
    // Zero health starts the show timer running down by one a frame. After 50 frames 10 are left
    // and the fade has begun; after 61 the timer is below 0 and the frame is hidden.
    g->SetValues(1000, 0, 0);
    for (int i = 0; i < 50; ++i)
        gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetShowTimer(), 10.0f);
    EXPECT_FLOAT_EQ(g->GetFrameAlpha(), 0.9f);
    gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetFrameAlpha(), 0.8f);
    for (int i = 0; i < 10; ++i)
        gauges.Frame();
    EXPECT_LT(g->GetShowTimer(), 0.0f);
    EXPECT_EQ(g->GetFrame()->IsPartVisible(1), 0);
    // Any health brings the gauge back to full alpha in a single frame, without fading in.
    g->SetValues(1000, 10, 0);
    gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetFrameAlpha(), 1.0f);
    EXPECT_EQ(g->GetFrame()->IsPartVisible(1), 1);
}

TEST_F(cEnemyGauges, FiveWorkersCreateFocusAndReleaseForTwelveEnemies)
{
    constexpr int kEnemies = 12, kWorkers = 5, kRounds = 3;
    // There are two more enemies than gauges, so some Create calls can fail while the workers run.
    // A failed one leaves null and is tried again in the next round.
    std::atomic<cHudEnemyGauge*> held[kEnemies] = {};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        // The worker's number is captured by value because the loop changes w while the thread is
        // running.
        workers.emplace_back([&, w] {
            for (int round = 0; round <= kRounds; ++round) {
                // Steps of five give each enemy to a single worker: worker 0 has 0, 5 and 10,
                // worker 1 has 1, 6 and 11. No two threads release the same gauge, and what they
                // contend for is the manager's list and focus.
                for (int e = w; e < kEnemies; e += kWorkers) {
                    cHudEnemyGauge* g = held[e].load();
                    if (g == nullptr) {
                        held[e] = gauges.Create();
                        continue;
                    }
                    gauges.SetFocus(g);
                    // The last round only sets the focus, so gauges are still held when the
                    // threads end.
                    if (round < kRounds) {
                        gauges.Release(g);
                        held[e] = nullptr;
                    }
                }
            }
        });
    }
    for (std::thread& t : workers)
        t.join();
    // After the join, the enemies without a gauge ask once more. This fills whatever is free, so
    // the total below does not depend on how the threads were scheduled.
    for (int e = 0; e < kEnemies; ++e) {
        if (held[e].load() == nullptr)
            held[e] = gauges.Create();
    }
    int made = 0;
    for (auto& g : held)
        made += g.load() != nullptr ? 1 : 0;
    // Fewer than ten would mean a record was lost in the race, more that one was handed out twice.
    EXPECT_EQ(made, 10);
    EXPECT_EQ(gauges.LiveCount(), 10);
}

} // namespace

#include "ui/hud/HudManager.h"

namespace {

// The same setup with the kind-2 scene present, so that frame can be made here.
class cKind2Gauges : public cEnemyGauges {
protected:
    bool WithKind2Frame() const override { return true; }
};

TEST_F(cKind2Gauges, AKindTwoFrameRaisesTheActionButtons)
{
    // The flag lives in the HUD manager's shared state, so it is cleared before the test and again
    // after it.
    HudManager::State().raised = 0;
    cHudEnemyGauge* normal = Make(0x20010);
    gauges.Frame();
    EXPECT_EQ(HudManager::State().raised, 0);
    gauges.Release(normal);
    // The same enemy id fell back to the normal kind in the base fixture. With its frame available
    // the kind stays 2, and the gauge's Frame sets the flag.
    cHudEnemyGauge* g = Make(0x20600);
    gauges.Frame();
    ASSERT_EQ(g->GetKind(), 2);
    EXPECT_EQ(HudManager::State().raised, 1);
    HudManager::State().raised = 0;
}

} // namespace
