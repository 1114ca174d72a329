// The em0080's moves and strings on its demo packs: the weapon-set changes
// by the set they leave, the deflect's turns, the evade's hit-stop and its
// two ends, the copy's slide apart, the close string's third part only
// after a landed blow, the lunge that fades faster beside the player, and
// the wave throw's one line wave of three.

#include "enemy/em0080/Em0080World.h"

#include "effectobj/et000f.h"

#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using em0080test::At;
using em0080test::cEm0080World;
using em0080test::cPlacement;

class Em0080ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        difficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 1;
    }
    void TearDown() override { gGameProgress.difficulty = difficulty; }

    // "em008f.dat\\<prefix>_NNN.mot".
    static const void* Motion(const char* prefix, int number)
    {
        char path[48];
        std::snprintf(path, sizeof path, "em008f.dat\\%s_%03x.mot", prefix, number);
        std::uint32_t size = 0;
        return FindFile(path, &size);
    }
    // Runs the action until it leaves it (at most limit frames); the
    // motions it played, in order, by their numbers among these.
    static std::vector<int> Played(em0080& e, const char* prefix, const std::vector<int>& numbers, int limit)
    {
        std::vector<int> seen;
        const std::int32_t action = e.action;
        for (int f = 0; f < limit && e.action == action; ++f) {
            e.RunAction();
            for (int n : numbers)
                if (e.motion.GetMotion().Data() == Motion(prefix, n) && (seen.empty() || seen.back() != n))
                    seen.push_back(n);
        }
        return seen;
    }

    cEm0080World world;
    int difficulty = 0;
};

// The change's motion follows the set it leaves; the new set holds from
// its first frame; at the end the usual exit with the attack wait kept.
TEST_F(Em0080ActionsTest, AWeaponSetChangePlaysByTheSetItLeaves)
{
    struct Case {
        int from, action, number;
    };
    const Case cases[] = {
        {1, 18, 0x103}, {2, 18, 0x103}, {0, 18, 0x100}, {1, 17, 0x101},
        {2, 17, 0x105}, {0, 17, 0x101}, {2, 16, 0x104}, {1, 16, 0x102},
    };
    ASSERT_NE(world.Player(At(0, 0, 4)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.from << " action " << c.action);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(Motion("em0080", c.number), nullptr);
        e->timeScale = 1.0f;
        e->weaponSet = c.from;
        e->attackWait = 40.0f;
        e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        e->RunAction();
        EXPECT_EQ(e->motion.GetMotion().Data(), Motion("em0080", c.number));
        EXPECT_EQ(e->weaponSet, c.action - 16);
        for (int f = 0; f < 2 * demodata::kEm0080SetChangeFrames && e->action == c.action; ++f)
            e->RunAction();
        EXPECT_EQ(e->action, em0080::kActStand);
        EXPECT_FLOAT_EQ(e->attackWait, 40.0f);
    }
}

// 051 on an even count, 050 on an odd one, so successive deflects
// alternate; the selection may cut in only after 5 frames.
TEST_F(Em0080ActionsTest, TheDeflectAlternatesItsTwoMotionsFrom051)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0, 0, 4)), nullptr);
    e->timeScale = 1.0f;
    std::vector<int> seen;
    for (int n = 0; n < 3; ++n) {
        e->SetAction(cObj::kModeNormal, 14, 0, 0);
        e->RunAction();
        seen.push_back(e->motion.GetMotion().Data() == Motion("pl0010", 0x051)   ? 0x051
                       : e->motion.GetMotion().Data() == Motion("pl0010", 0x050) ? 0x050
                                                                                 : -1);
        EXPECT_FLOAT_EQ(e->actionTimer, 4.0f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0x051, 0x050, 0x051}));
    EXPECT_EQ(e->deflectCount, 3);
}

// The repel stance faces the player at once (a player behind it) and the
// selection (mode 2) may cut in only once its 20 frames are over.
TEST_F(Em0080ActionsTest, TheRepelStanceSnapsToThePlayerAndWaitsTwentyFrames)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0, 0, -4)), nullptr);
    e->timeScale = 1.0f;
    e->attackWait = 50.0f;
    e->SetAction(cObj::kModeNormal, 13, 0, 0);
    e->RunAction();
    EXPECT_NEAR(std::fabs(WrapAngle(e->GetAngleToPos(gPlayer->Position()) - e->Angles().y)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(e->attackWait, 0.0f);
    int frames = 1;
    while (e->action == 13 && frames < 2 * demodata::kEm0080StanceFrames) {
        e->RunAction();
        ++frames;
    }
    // The stance's motion outlasts the 20 frames: the selection ended it.
    EXPECT_NE(e->action, 13);
    EXPECT_GE(frames, 21);
    EXPECT_LT(frames, demodata::kEm0080StanceFrames);
}

// The evade holds the hit-stop at 2 through its motion; at the end on the
// ground the usual exit, in the air a drop at 20 frames' gravity.
TEST_F(Em0080ActionsTest, TheEvadeInTheAirTakesNoHitsAndEndsByTheGround)
{
    struct Case {
        std::uint32_t ground;
        int next;
    };
    ASSERT_NE(world.Player(At(0, 0, 4)), nullptr);
    for (const Case& c : {Case{1, em0080::kActStand}, Case{0, em0080::kActFall}}) {
        SCOPED_TRACE(c.ground);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->groundFlag = c.ground;
        e->SetAction(cObj::kModeNormal, 9, 0, 0);
        e->RunAction();
        int frames = 0;
        while (e->action == 9 && frames < 3 * demodata::kEm0080EvadeFrames) {
            e->hitStopTime = 0.0f;
            e->RunAction();
            if (e->action == 9) {
                EXPECT_FLOAT_EQ(e->hitStopTime, 2.0f);
            }
            ++frames;
        }
        EXPECT_EQ(e->action, c.next);
        if (c.ground == 0) {
            EXPECT_FLOAT_EQ(e->velocity.y, e->gravity * -20.0f);
        }
    }
}

// The copy's own start (action 15 at step 2, parameter 1): it slides
// along its own x axis, 0.05 a frame, and passes through for 5 frames.
TEST_F(Em0080ActionsTest, TheCopySlidesRightAndPassesThroughForFiveFrames)
{
    em0080* e = world.Enemy(At(0, 0, 0), {0, 1, 0, 0});
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->IsActionStep(cObj::kModeNormal, em0080::kActSplitCopy, 2));
    ASSERT_EQ(e->parameter, 1);
    gPlayer = nullptr;
    e->timeScale = 1.0f;
    std::vector<bool> pushed;
    float x = e->Position().x;
    for (int f = 0; f < 8; ++f) {
        e->flags.fetch_or(cObj::kFlagBodyPush);
        e->RunAction();
        pushed.push_back((e->flags.load() & cObj::kFlagBodyPush) != 0);
        EXPECT_NEAR(e->Position().x - x, 0.05f * e->RotationMatrix()._11, 1e-4f) << f;
        x = e->Position().x;
    }
    EXPECT_EQ(pushed, (std::vector<bool>{false, false, false, false, false, true, true, true}));
}

// Turned a quarter about y the copy still slides along its own right (the
// root's x axis), not along world x.
TEST_F(Em0080ActionsTest, ATurnedCopySlidesAlongItsOwnRight)
{
    em0080* e = world.Enemy(At(0, 0, 0), {0, 1, 0, 0});
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->IsActionStep(cObj::kModeNormal, em0080::kActSplitCopy, 2));
    gPlayer = nullptr;
    e->timeScale = 1.0f;
    e->Angles().y = 1.5707964f;
    e->UpdateMatrices();
    const D3DXVECTOR4 before = e->Position();
    e->RunAction();
    EXPECT_NEAR(e->Position().x - before.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e->Position().z - before.z, -0.05f, 1e-4f) << "its right points down -z";
}

// The ground waves' wind-up effect rides em0080's effect handle: a death
// in the wind-up ends it.
TEST_F(Em0080ActionsTest, ADeathDuringTheGroundWavesWindUpEndsItsEffect)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->effect.KillAll(1);
    e->SetAction(cObj::kModeNormal, em0080::kActGroundWaves, 0, 1);
    e->RunAction();
    EXPECT_EQ(e->effect.Count(), 1);
    e->SetAction(cObj::kModeNormal, em0080::kActDeath, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->effect.Count(), 0);
}

// A first part that lands nothing ends after 1c1; a landed blow takes it
// on to 14f and 150 and ends in the pose.
TEST_F(Em0080ActionsTest, TheCloseStringGoesOnOnlyAfterALandedBlow)
{
    struct Case {
        bool lands;
        std::vector<int> motions;
        int next;
    };
    const std::vector<int> parts = {0x1c0, 0x1c1, 0x14f, 0x150};
    ASSERT_NE(world.Player(At(0, 0, 4)), nullptr);
    for (const Case& c : {Case{false, {0x1c0, 0x1c1}, em0080::kActStand},
                          Case{true, {0x1c0, 0x1c1, 0x14f, 0x150}, em0080::kActPose}}) {
        SCOPED_TRACE(c.lands);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->seqAttack(0).hit.store(c.lands ? 1 : 0);
        e->SetAction(cObj::kModeNormal, em0080::kActCloseString, 0, 0);
        EXPECT_EQ(Played(*e, "pl0010", parts, 6 * demodata::kEm0080StringFrames), c.motions);
        EXPECT_EQ(e->action, c.next);
        EXPECT_FLOAT_EQ(e->attackWait, 300.0f);
        EXPECT_EQ(e->attackActive, 1);
    }
}

// The lunge is 0.5 a frame over 14a's flag B0, then fades by 15 % a frame,
// and by half again within 1.5 of the player: it stops far shorter there.
TEST_F(Em0080ActionsTest, TheLungeHalvesWithinOneAndAHalfOfThePlayer)
{
    gPlayer = nullptr;
    float travelled[2] = {};
    for (int near = 0; near < 2; ++near) {
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, em0080::kActLungeString, 0, 0);
        const D3DXVECTOR4 from = e->Position();
        for (int f = 0; f < 3 * demodata::kEm0080StringFrames && e->action == em0080::kActLungeString; ++f) {
            e->playerDistSq = near != 0 ? 1.0f : 100.0f;
            e->RunAction();
        }
        EXPECT_EQ(e->action, em0080::kActStand);
        const float dx = e->Position().x - from.x, dz = e->Position().z - from.z;
        travelled[near] = std::sqrt(dx * dx + dz * dz);
    }
    // Past the flag: 0.5 x 0.85 / 0.15 far, 0.5 x 0.425 / 0.575 near, each
    // through the world matrix and so by em0080's scale 1.2.
    EXPECT_NEAR(travelled[0] - travelled[1], 1.2f * (2.833f - 0.370f), 0.05f);
    EXPECT_GT(travelled[1], 0.5f);
}

// The longer strings chain their parts in order: 22 at each motion's end,
// 25 at each part's flag A4; without a landed blow both take the usual
// exit.
TEST_F(Em0080ActionsTest, TheLongStringsChainTheirPartsInOrder)
{
    struct Case {
        int action;
        std::vector<int> motions;
    };
    ASSERT_NE(world.Player(At(0, 0, 4)), nullptr);
    for (const Case& c : {Case{22, {0x160, 0x162, 0x164, 0x166, 0x287}}, Case{25, {0x190, 0x197, 0x19a}}}) {
        SCOPED_TRACE(c.action);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        EXPECT_EQ(Played(*e, "pl0010", c.motions, 8 * demodata::kEm0080StringFrames), c.motions);
        EXPECT_EQ(e->action, em0080::kActStand);
    }
}

// The aerial string's dive (step 7) ends in the landing part (189) in the
// frame it touches the ground, before the dive's motion ends; in the air
// it holds still at its height.
TEST_F(Em0080ActionsTest, TheDiveEndsInTheLandingTheFrameItTouchesGround)
{
    struct Case {
        std::uint32_t ground;
        int step;
        const void* motion;
    };
    ASSERT_NE(world.Player(At(0, 0, 4)), nullptr);
    for (const Case& c : {Case{1, 9, Motion("pl0010", 0x189)}, Case{0, 7, Motion("pl0010", 0x188)}}) {
        SCOPED_TRACE(c.ground);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->groundFlag = 0;
        e->SetAction(cObj::kModeNormal, em0080::kActRisingString, 6, 0);
        e->RunAction();
        ASSERT_EQ(e->step, 7);
        EXPECT_EQ(e->applyVelocity, 0);
        EXPECT_FLOAT_EQ(e->velocity.y, 0.0f);
        e->groundFlag = c.ground;
        e->RunAction();
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->motion.GetMotion().Data(), c.motion);
    }
}

// The sweep's yaw grows a degree a frame for 30 frames, then shrinks; with
// no player the aim stays where it was and only the guns' timers run.
TEST_F(Em0080ActionsTest, TheGunSweepSwingsOutAndBackOnlyWithAPlayer)
{
    struct Case {
        bool player;
        float yawAt30, yawAt40;
    };
    constexpr float kDegree = 0.017453292f;
    for (const Case& c : {Case{true, 30.0f * kDegree, 20.0f * kDegree}, Case{false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.player);
        gPlayer = nullptr;
        if (c.player) {
            ASSERT_NE(world.Player(At(0, 0, 6)), nullptr);
        }
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, em0080::kActGunSweep, 0, 0);
        for (int f = 0; f < 4 * demodata::kEm0080GunDrawFrames && e->step < 3; ++f)
            e->RunAction();
        ASSERT_EQ(e->step, 3);
        const D3DXVECTOR4 first = e->limbAim[1].targetPoint;
        for (int f = 1; f < 30; ++f)
            e->RunAction();
        EXPECT_NEAR(e->actionTimer2, c.yawAt30, 1e-4f);
        for (int f = 0; f < 10; ++f)
            e->RunAction();
        EXPECT_NEAR(e->actionTimer2, c.yawAt40, 1e-4f);
        EXPECT_EQ(e->step, 3);
        if (c.player) {
            EXPECT_EQ(e->limbAim[1].hasTargetPoint, 1);
        } else {
            EXPECT_FLOAT_EQ(e->limbAim[1].targetPoint.x, first.x);
            EXPECT_FLOAT_EQ(e->limbAim[1].targetPoint.z, first.z);
        }
        for (int f = 0; f < 90 + 4 * demodata::kEm0080GunDrawFrames && e->action == em0080::kActGunSweep; ++f)
            e->RunAction();
        EXPECT_EQ(e->action, em0080::kActStand);
    }
}

// The dash runs 0.5 a frame until 10 frames pass or the player is within
// 4, then the strike (28a); the dash's frames move it along its facing.
TEST_F(Em0080ActionsTest, TheDashEndsAfterTenFramesOrWithinFour)
{
    struct Case {
        float distSq;
        int frames;
    };
    gPlayer = nullptr;
    for (const Case& c : {Case{100.0f, 10}, Case{9.0f, 1}}) {
        SCOPED_TRACE(c.distSq);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, em0080::kActSet1Lunge, 2, 0);
        const D3DXVECTOR4 from = e->Position();
        int frames = 0;
        while (e->step <= 3 && frames < 40) {
            e->playerDistSq = c.distSq;
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(e->step, 4);
        e->RunAction();
        EXPECT_EQ(e->step, 5);
        EXPECT_EQ(e->motion.GetMotion().Data(), Motion("pl0010", 0x28a));
        const float dx = e->Position().x - from.x, dz = e->Position().z - from.z;
        // 0.5 a frame through the world matrix (scale 1.2).
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 1.2f * 0.5f * static_cast<float>(c.frames), 0.05f);
    }
}

// The lunge and the dash follow em0080's facing: turned a quarter to the
// right, both carry it along +x, not along the world's z.
TEST_F(Em0080ActionsTest, TheLungeAndTheDashFollowTheFacing)
{
    struct Case {
        int action, step, lastStep;
    };
    gPlayer = nullptr;
    for (const Case& c : {Case{em0080::kActLungeString, 0, 3}, Case{em0080::kActSet1Lunge, 2, 3}}) {
        SCOPED_TRACE(c.action);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->Angles().y = 1.5707964f;
        e->UpdateMatrices();
        e->SetAction(cObj::kModeNormal, c.action, c.step, 0);
        const D3DXVECTOR4 from = e->Position();
        for (int f = 0; f < 3 * demodata::kEm0080StringFrames && e->action == c.action && e->step <= c.lastStep; ++f) {
            e->playerDistSq = 100.0f;
            e->RunAction();
        }
        const float dx = e->Position().x - from.x, dz = e->Position().z - from.z;
        EXPECT_GT(dx, 1.0f);
        EXPECT_LT(std::fabs(dz), 0.25f * dx);
    }
}

// The dash's wind-up effect rides the third handle, its strike the first;
// a death kills the first two handles' effects at once and lets the
// third's fade out.
TEST_F(Em0080ActionsTest, TheDashsWindUpRidesTheThirdHandleAndOutlastsADeath)
{
    gPlayer = nullptr;
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->effect.KillAll(1);
    e->SetAction(cObj::kModeNormal, em0080::kActSet1Lunge, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->thirdEffect.Count(), 1) << "the wind-up";
    EXPECT_EQ(e->effect.Count(), 0);
    e->SetAction(cObj::kModeNormal, em0080::kActSet1Lunge, 4, 0);
    e->RunAction();
    EXPECT_EQ(e->effect.Count(), 1) << "the strike";
    EXPECT_EQ(e->thirdEffect.Count(), 1);
    e->SetAction(cObj::kModeNormal, em0080::kActDeath, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->effect.Count(), 0);
    EXPECT_EQ(e->secondEffect.Count(), 0);
    EXPECT_EQ(e->thirdEffect.Count(), 1) << "fading out, not killed";
}

// 25's first effect waits 5 frames, except on difficulties 3 and 4, which
// play the "_0" sequence and never start it.
TEST_F(Em0080ActionsTest, TheGunStringsDelayFollowsTheDifficulty)
{
    struct Case {
        int difficulty;
        float delay;
    };
    for (const Case& c : {Case{1, 4.0f}, Case{2, 4.0f}, Case{3, 0.0f}, Case{4, 0.0f}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->effect.KillAll(1);
        e->SetAction(cObj::kModeNormal, em0080::kActStringFinal, 0, 0);
        e->RunAction();
        EXPECT_FLOAT_EQ(e->actionTimer2, c.delay);
        // The delayed effect starts on em0080's own handle too.
        for (int f = 0; f < 4; ++f)
            e->RunAction();
        EXPECT_EQ(e->step, 1);
        EXPECT_EQ(e->effect.Count(), c.delay > 0.0f ? 1 : 0);
    }
}

// Start mode 5 enters 25 at its last part with parameter 1: 19a at once,
// and at its end the forced split when one is allowed, else the usual exit
// with the request kept.
TEST_F(Em0080ActionsTest, TheForcedLastPartSplitsOnlyWhenAllowed)
{
    struct Case {
        int clones;
        int next;
        int forceSplit;
    };
    ASSERT_NE(world.Player(At(0, 0, 0)), nullptr);
    for (const Case& c : {Case{0, em0080::kActStand, 1}, Case{2, em0080::kActSplitCopy, 0}}) {
        SCOPED_TRACE(c.clones);
        em0080* e = world.Enemy(At(0, 0, 5), {0, 5, 0, 0});
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->IsActionStep(cObj::kModeNormal, em0080::kActStringFinal, 4));
        ASSERT_EQ(e->forceSplit, 1);
        e->cloneCount = c.clones;
        TargetManager::Update();
        e->timeScale = 1.0f;
        e->RunAction();
        EXPECT_EQ(e->step, 5);
        EXPECT_EQ(e->motion.GetMotion().Data(), Motion("pl0010", 0x19a));
        for (int f = 0; f < 3 * 30 && e->action == em0080::kActStringFinal; ++f)
            e->RunAction();
        EXPECT_EQ(e->action, c.next);
        EXPECT_EQ(e->forceSplit, c.forceSplit);
    }
}

// The em0080's size: its frame's points and the line waves' moves (but
// the throw's, turned by its rotation alone) grow by it.
constexpr float kScale = 1.2f;

// A seed whose first draw in [lo, hi] is the value.
std::uint32_t SeedDrawing(int lo, int hi, int value)
{
    for (std::uint32_t seed = 1;; ++seed) {
        cRandom r;
        r.SetSeed(seed);
        if (r.RangeInt(lo, hi) == value)
            return seed;
    }
}

// The line waves not retired yet.
std::vector<et000f*> LiveWaves()
{
    std::vector<et000f*> live;
    for (int n = 0; cObj* o = ObjManager::FindByIdIndex(et000f::kId, n); ++n)
        if (!o->IsRetired())
            live.push_back(AsEt000f(o));
    return live;
}

void ExpectPoint(const D3DXVECTOR4& got, float x, float y, float z)
{
    EXPECT_NEAR(got.x, x, 1e-4f);
    EXPECT_NEAR(got.y, y, 1e-4f);
    EXPECT_NEAR(got.z, z, 1e-4f);
}

// The throw makes one wave, in the frame its 30 frames run out (the 31st
// of the action), by the draw: crossed lines 1.5 up, level lines 1 up
// (both moving along its rotation), or the line waves' upright lines 2 up
// that need a player; at time scale 0 none. Its end clears the attack
// wait.
TEST_F(Em0080ActionsTest, TheWaveThrowMakesOneWaveTheFrameItsDelayRunsOut)
{
    struct Case {
        int pick;
        bool player;
        float timeScale;
        bool made;
        float y, speed;
        D3DXVECTOR4 from, to;
    };
    const Case cases[] = {
        {0, true, 1.0f, true, 1.5f, 0.2f, {-10, 1, 0, 1}, {10, -1, 0, 1}},
        {1, true, 1.0f, true, 1.0f, 0.2f, {-10, -1, 0, 1}, {10, -1, 0, 1}},
        {2, true, 1.0f, true, 2.0f, 0.2f * kScale, {-1, -10, 0, 1}, {-1, 10, 0, 1}},
        {0, false, 1.0f, true, 1.5f, 0.2f, {-10, 1, 0, 1}, {10, -1, 0, 1}},
        {2, false, 1.0f, false, 0.0f, 0.0f, {}, {}},
        {0, true, 0.0f, false, 0.0f, 0.0f, {}, {}},
    };
    ASSERT_NE(Motion("pl0010", 0x020), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pick " << c.pick << " player " << c.player << " scale " << c.timeScale);
        gPlayer = nullptr;
        if (c.player) {
            ASSERT_NE(world.Player(At(0, 0, 8)), nullptr);
        }
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = c.timeScale;
        e->attackWait = 50.0f;
        e->SetAction(cObj::kModeNormal, em0080::kActWaveThrow, 0, 0);
        int frame = 0, madeAt = 0, made = 0;
        for (; frame < 3 * demodata::kEm0080ThrowFrames && e->action == em0080::kActWaveThrow; ++frame) {
            if (e->step == 1 && e->actionTimer > 0.0f && e->actionTimer <= 1.0f)
                gRandom.SetSeed(SeedDrawing(0, 2, c.pick));
            e->RunAction();
            const int count = static_cast<int>(LiveWaves().size());
            if (count > made)
                madeAt = frame + 1;
            made = count;
        }
        EXPECT_EQ(made, c.made ? 1 : 0);
        if (c.timeScale > 0.0f) {
            EXPECT_EQ(e->action, em0080::kActStand);
            EXPECT_FLOAT_EQ(e->attackWait, 0.0f);
        }
        if (!c.made)
            continue;
        EXPECT_EQ(madeAt, 31);
        et000f* wave = LiveWaves().front();
        ExpectPoint(wave->Position(), 0.0f, c.y * kScale, kScale);
        ExpectPoint(wave->velocity, 0.0f, 0.0f, c.speed);
        EXPECT_EQ(wave->segmentCount, et000f::kSegments);
        EXPECT_EQ(wave->ownerKind, et000f::kOwnerEm0080);
        ExpectPoint(wave->segmentEnds[0][0], c.from.x, c.from.y, c.from.z);
        ExpectPoint(wave->segmentEnds[0][1], c.to.x, c.to.y, c.to.z);
        EXPECT_FLOAT_EQ(wave->spin.z, 0.0f);
        wave->Retire();
    }
}

// The line waves by type (start, lines) and kind (speed; 2 and 3 spin by
// a draw), from the root's frame; none without a player.
TEST_F(Em0080ActionsTest, TheLineWavesFollowTheirTypeAndKind)
{
    constexpr float kSpin = 0.034906585f;
    struct Case {
        int type, kind, turn;
        float x, y;
        D3DXVECTOR4 lastFrom, lastTo;
        float speed, spin;
    };
    const Case cases[] = {
        {1, 1, 1, 0.0f, 2.0f, {1, -10, -2, 1}, {1, 10, -2, 1}, 0.2f, 0.0f},
        {2, 2, 1, 2.0f, 2.0f, {1, -10, -2, 1}, {1, 10, -2, 1}, 0.2f, kSpin},
        {3, 3, 2, -2.0f, 2.0f, {1, -10, -2, 1}, {1, 10, -2, 1}, 0.4f, -kSpin},
        {4, 3, 0, 0.0f, 1.5f, {-10, -5, 0, 1}, {10, 5, 0, 1}, 0.4f, 0.0f},
        {0, 0, 1, 0.0f, 1.0f, {-10, 1, -2, 1}, {10, 1, -2, 1}, 0.0f, 0.0f},
        {7, 2, 2, 0.0f, 1.0f, {-10, 1, -2, 1}, {10, 1, -2, 1}, 0.2f, -kSpin},
    };
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FireWaveLines(1, 1), nullptr);
    ASSERT_NE(world.Player(At(0, 0, 8)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        gRandom.SetSeed(SeedDrawing(0, 2, c.turn));
        et000f* wave = e->FireWaveLines(c.type, c.kind);
        ASSERT_NE(wave, nullptr);
        ExpectPoint(wave->Position(), c.x * kScale, c.y * kScale, kScale);
        ExpectPoint(wave->velocity, 0.0f, 0.0f, c.speed * kScale);
        EXPECT_NEAR(wave->spin.z, c.spin, 1e-6f);
        ASSERT_EQ(wave->segmentCount, et000f::kSegments);
        ExpectPoint(wave->segmentEnds[5][0], c.lastFrom.x, c.lastFrom.y, c.lastFrom.z);
        ExpectPoint(wave->segmentEnds[5][1], c.lastTo.x, c.lastTo.y, c.lastTo.z);
        // It runs on em0080's effect bank: past its charge it slides on.
        const float z = wave->Position().z;
        for (int f = 0; f < 40; ++f)
            cEm0080World::Step(*wave);
        EXPECT_FALSE(wave->IsRetired());
        EXPECT_EQ(wave->Position().z > z + 0.01f, c.speed > 0.0f);
        wave->Retire();
    }
}

} // namespace
