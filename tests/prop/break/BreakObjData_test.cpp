// A break part's hit intake and state machine on a bm0001: minimum power,
// hit-count mode, slowed time, stages and their wait, near-only parts,
// forced breaks, the one-hit attack kinds, stage setting, the cloth push
// reach and the null owner's report.

#include "BreakFixture.h"
#include "StubPlayerView.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"

namespace {

using namespace break_test;

// Base of the part tests. They mostly call CheckHit and Update on part 0 directly instead of
// running whole frames, so each step of the state machine can be looked at on its own.
struct BreakPart : BreakFixture {
    cBreakObj* Ready()
    {
        cBreakObj* b = MakeReady(kBm0001);
        return b;
    }
};

// Each row is one hit and one intake. A power below the minimum is ignored, but an equal one
// counts. In hit-count mode 5000 takes just 1 of 3. At time scale 0.5 a power of 10 takes 30,
// leaving 120. With one-hit kinds on, type 300 takes all 2400, while 286 and 288 take only their
// power of 1.
TEST_F(BreakPart, TheIntakeCountsDamageByModeTimeKindAndMinimumPower)
{
    const int plain = TypeOfGroup(0);
    ASSERT_GT(plain, 0);
    struct cCase {
        const char* what;
        int hp;
        bool hitCount;
        bool oneHitKinds;
        std::int32_t minPower;
        float timeScale;
        int type;
        int power;
        int hpAfter;
        int resultAfter;
        std::uint8_t counterAfter;
    };
    const cCase cases[] = {
        {"below the minimum power", 150, false, false, 100, 1.0f, plain, 50, 150, 0, 0},
        {"at the minimum power", 150, false, false, 100, 1.0f, plain, 100, 50, 1, 1},
        {"hit-count mode", 3, true, false, 0, 1.0f, plain, 5000, 2, 1, 1},
        {"slowed time", 150, false, false, 0, 0.5f, plain, 10, 120, 1, 1},
        {"one-hit kind 300", 2400, false, true, 0, 1.0f, 300, 1, 0, 1, 1},
        {"kind 286 keeps its power", 2400, false, true, 0, 1.0f, 286, 1, 2399, 1, 1},
        {"kind 288 keeps its power", 2400, false, true, 0, 1.0f, 288, 1, 2399, 1, 1},
    };
    for (const cCase& c : cases) {
        // A fresh object for each row, so no hit interval, counter or state is carried over from
        // the row before.
        cBreakObj* b = Ready();
        ASSERT_NE(b, nullptr);
        BreakObjData& p = *b->GetPart(0);
        if (c.hitCount)
            b->SetPartHitCount(c.hp, -1);
        else
            b->SetPartHp(c.hp, -1);
        if (c.oneHitKinds)
            b->SetPartOneHitKinds(-1);
        p.minPower = c.minPower;
        b->timeScale = c.timeScale;
        Hit(*b, c.type, c.power);
        // CheckHit takes the hit in and changes the part, so it has to run before the fields are
        // read.
        EXPECT_EQ(p.CheckHit(b), c.resultAfter) << c.what;
        EXPECT_EQ(p.hp, c.hpAfter) << c.what;
        EXPECT_EQ(p.hitCounter, c.counterAfter) << c.what;
        EXPECT_EQ((p.flags & BreakObjData::kHit) != 0, c.counterAfter != 0) << c.what;
        // The part enters its break state exactly when its hit points reach 0; Update then carries
        // the break out.
        EXPECT_EQ(p.state == BreakObjData::kBreak, c.hpAfter == 0) << c.what;
    }
}

// A forced break on a counted part costs one point, 4 to 3, and leads to a hit reaction, not to a
// break. The request flag is cleared by the intake, so one request can't take a second point.
TEST_F(BreakPart, HitCountModeTakesDamageAndAForcedBreakTakesOneHitPoint)
{
    cBreakObj* b = Ready();
    ASSERT_NE(b, nullptr);
    BreakObjData& p = *b->GetPart(0);
    b->SetPartHitCount(4, -1);
    EXPECT_EQ(b->IsPartVulnerable(0), 1);
    b->RequestBreak(-1);
    EXPECT_EQ(p.CheckHit(b), 0); // a forced break reports no hit bit
    EXPECT_EQ(p.hp, 3);
    EXPECT_EQ(p.flags & BreakObjData::kForcedBreak, 0u);
    EXPECT_EQ(p.state, BreakObjData::kStartHitReaction);
}

// A part with three stages has to be emptied three times. CheckHit brings it to the break state,
// and the following Update raises the stage, reports the next stage and a drop, and refills the
// hit points unless this was the last stage.
TEST_F(BreakPart, ThreeStagesRefillAndTheLastWaitsSixtyFrames)
{
    cBreakObj* b = Ready();
    ASSERT_NE(b, nullptr);
    BreakObjData& p = *b->GetPart(0);
    b->SetPartStageCount(3, -1);
    b->SetPartHp(100, -1);
    const int plain = TypeOfGroup(0);
    for (int stage = 1; stage <= 3; ++stage) {
        Hit(*b, plain, 100);
        ASSERT_EQ(p.CheckHit(b), 1) << stage;
        EXPECT_EQ(p.state, BreakObjData::kBreak);
        const int r = p.Update(b);
        EXPECT_NE(r & BreakObjData::kResultNextStage, 0) << stage;
        EXPECT_NE(r & BreakObjData::kResultDrop, 0) << stage;
        EXPECT_EQ(p.stage, stage);
        // The broken flag is set from the first stage on, so it doesn't mean that the part is used
        // up; the stage and state tell that.
        EXPECT_NE(p.flags & BreakObjData::kBroken, 0u);
        if (stage < 3) {
            EXPECT_EQ(p.hp, 100) << stage;
            EXPECT_EQ(p.state, BreakObjData::kStartHitReaction) << stage;
            for (int i = 0; i < 40; ++i) // the hit interval and the hit reaction
                p.Update(b);
        }
    }
    EXPECT_EQ(p.hp, 0);
    EXPECT_EQ(p.state, BreakObjData::kLastStageWait);
    // The Update that broke the last stage counts as the first of the sixty frames. With these 58
    // it makes 59, still waiting, and the next one finishes the part.
    for (int i = 0; i < 58; ++i)
        p.Update(b);
    EXPECT_EQ(p.state, BreakObjData::kLastStageWait);
    p.Update(b);
    EXPECT_EQ(p.state, BreakObjData::kFinished);
    // Broken and without the keep-reacting flag: no more hits.
    Hit(*b, plain, 100);
    EXPECT_EQ(p.CheckHit(b), 0);
}

// A near-only part measures its distance to the player's centre. At 25 units the hit is reported
// with 1 but takes nothing, so a result of 1 alone doesn't mean damage.
TEST_F(BreakPart, ANearOnlyPartFarFromThePlayerReportsTheHitAndKeepsItsState)
{
    cBreakObj* player = MakeReady(kBm0001);
    cBreakObj* b = Ready();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(b, nullptr);
    // The type comes from group 1, and the same type is used at both distances, so only the
    // distance differs between the two hits.
    const int group1 = TypeOfGroup(1);
    ASSERT_GT(group1, 0);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    BreakObjData& p = *b->GetPart(0);
    b->SetPartNearOnly(-1);
    b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    player->centre = D3DXVECTOR4(25.0f, 0.0f, 0.0f, 1.0f);
    const std::int8_t state = p.state;
    Hit(*b, group1, 100);
    EXPECT_EQ(p.CheckHit(b), 1);
    EXPECT_EQ(p.hp, 150);
    EXPECT_EQ(p.state, state);
    EXPECT_EQ(p.flags & BreakObjData::kHit, 0u);
    // Within 20 units the hit counts.
    player->centre = D3DXVECTOR4(19.0f, 0.0f, 0.0f, 1.0f);
    // No frames are needed in between: the far hit didn't count and so started no hit interval.
    // This one takes 150 to 50.
    Hit(*b, group1, 100);
    EXPECT_EQ(p.CheckHit(b), 1);
    EXPECT_EQ(p.hp, 50);
    gPlayer = saved;
}

// Works on a bare part with three stages. Stage 2 leaves one to go, so it is refilled to 100 and
// reacts. Both -1 and 5 end at stage 3 with 0 hit points, waiting, with the counter at 1. Stage 0
// restores the part, clears both flags and returns 0.
TEST_F(BreakPart, SetStageClampsToTheLastStageAndZeroResets)
{
    struct cCase {
        int n;
        std::int8_t stage;
        int hp;
        std::int8_t state;
        std::uint8_t counter;
        int result;
    };
    const cCase cases[] = {{2, 2, 100, BreakObjData::kStartHitReaction, 0, 1},
                           {-1, 3, 0, BreakObjData::kLastStageWait, 1, 1},
                           {5, 3, 0, BreakObjData::kLastStageWait, 1, 1},
                           {0, 0, 100, BreakObjData::kEnterIdle, 0, 0}};
    for (const cCase& c : cases) {
        BreakObjData p;
        p.stageCount = 3;
        p.hp = p.maxHp = 100;
        // Set beforehand so that the reset has something to clear; the other stages must leave it
        // set.
        p.flags = BreakObjData::kIdleEffectStarted;
        EXPECT_EQ(p.SetStage(c.n), c.result) << c.n;
        EXPECT_EQ(p.stage, c.stage) << c.n;
        EXPECT_EQ(p.hp, c.hp) << c.n;
        EXPECT_EQ(p.state, c.state) << c.n;
        EXPECT_EQ(p.hitCounter, c.counter) << c.n;
        EXPECT_EQ((p.flags & BreakObjData::kBroken) != 0, c.n != 0) << c.n;
        EXPECT_EQ((p.flags & BreakObjData::kIdleEffectStarted) != 0, c.n != 0) << c.n;
    }
}

// A player whose visual form is given.
struct cFormPlayer : cStubPlayerView {
    int SpecialFormWord() const override { return form; }
    int form = 0;
};

// Any non-zero form gives the same reach, 1.5 to 1.8, which is a factor of 1.2. The list ends on 0
// again to show that the longer reach isn't kept once the form is over.
TEST_F(BreakPart, TheClothPushReachesFartherWhileThePlayerIsInASpecialForm)
{
    BreakObjData p;
    p.pushRadius = 1.5f;
    cFormPlayer player;
    cGameObj* before = gPlayer;
    gPlayer = &player;
    for (int form : {0, 1, 4, 0}) {
        player.form = form;
        EXPECT_FLOAT_EQ(p.PushReach(), form != 0 ? 1.8f : 1.5f) << form;
    }
    // Without a player the plain radius is used, so PushReach may be called before one exists.
    gPlayer = nullptr;
    EXPECT_FLOAT_EQ(p.PushReach(), 1.5f);
    // The player is a local of this test, so the global must not keep pointing at it.
    gPlayer = before;
}

// Each of the three calls takes the owner as a pointer and answers 0 for null after writing a
// report. The line number is part of the expected text, so it must match what the call reports and
// not where its code happens to stand.
TEST_F(BreakPart, ANullOwnerIsReportedWithItsLine)
{
    BreakObjData p;
    struct cCase {
        int line;
        int (*call)(BreakObjData&);
    };
    const cCase cases[] = {{78, [](BreakObjData& d) { return d.CheckHit(nullptr); }},
                           {165, [](BreakObjData& d) { return d.Update(nullptr); }},
                           {428, [](BreakObjData& d) { return d.IsPlayerNear(nullptr); }}};
    for (const cCase& c : cases) {
        // A new capture for each call, so that a report from an earlier one can't satisfy these
        // checks.
        Hw::cDebugCapture log;
        EXPECT_EQ(c.call(p), 0);
        EXPECT_TRUE(log.Contains("ASSERT:pObj")) << log.Text();
        EXPECT_TRUE(log.Contains("..\\..\\src\\BreakObjData")) << log.Text();
        EXPECT_TRUE(log.Contains("line:" + std::to_string(c.line))) << log.Text();
    }
}

} // namespace
