// The em0000 flights, deaths and vanish on the demo's packs: the air
// limits, the landings of the air hits and the upright launch, the juggle
// toward an airborne player, the hurled parameter, the wall slam and
// splat, the death's finisher and hidden forms, the finishing death, the
// halves, the sweep (queued from another thread), the retirement in world
// time, the kill tallies, the reappear point and the script hold; twenty
// soldiers fighting and dying on five workers.

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"

#include "effectobj/et0020.h"
#include "esp/EspCallEffect.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr std::uint32_t kPlainWp0128Air = 0x30128;
// Pi as a float, for yaw in radians: half of it is a quarter turn.
constexpr float kAirHalfTurn = 3.1415927f;

// Totals reported through the enemyKills hook. They are globals that outlive a test, so SetUp
// zeroes them.
int gFinishesSeen = 0;
int gWp0129Seen = 0;

// Adds instead of assigning, so that a kill reported twice shows up as 2 and not as 1.
void CountKills(int finishes, int wp0129)
{
    gFinishesSeen += finishes;
    gWp0129Seen += wp0129;
}

// Gives each test a ready world with one player and one soldier, e. Tests mostly set an action and
// step directly, call RunAction frame by frame and read the resulting action, step and parameter,
// so a late phase can be tested without playing the earlier ones.
class Em0000AirDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        // The draws (reappear points, the soldier's own stream) as at program
        // start, whatever earlier tests drew.
        gRandom.Reset();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        gPlayerRecord.alive.store(1);
        player = world.Player(At(0, -3));
        ASSERT_NE(player, nullptr);
        e = world.Soldier();
        ASSERT_NE(e, nullptr);
        // Both positions are set together, so that the first frame sees no movement left over from
        // where the soldier was created.
        e->Position() = e->previousPosition = At(0, 0);
        e->UpdateMatrices();
        e->timeScale = 1.0f;
        e->hp = e->maxHp = 5000;
        cObjPlayerHooks hooks;
        hooks.enemyKills = CountKills;
        // The hook must be in place before a test runs the serial point, TargetManager::Update,
        // which delivers the queued tallies.
        SetObjPlayerHooks(hooks);
        gFinishesSeen = gWp0129Seen = 0;
    }
    // Undoes the global state that SetUp and the tests change. gtest runs this even after an
    // ASSERT in SetUp has failed, so nothing here may rely on player or e being set.
    void TearDown() override
    {
        SetObjPlayerHooks(cObjPlayerHooks{});
        SlowMotionManager::primaryRunning.store(0);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Shutdown();
        gPlayerRecord.alive.store(0);
        ObjManager::RetireAll();
    }
    // Compares data pointers, so it asks whether the motion playing is the very one FindMotion
    // returns for the number, not one with equal contents.
    bool Playing(int number) const { return e->motion.GetMotion().Data() == em0000::FindMotion(number).Data(); }
    // Sets the action and runs one frame of it, so the entry work of the step is done on return.
    // Tests that count frames therefore start their count at 1.
    void Enter(int action, int step, int parameter)
    {
        e->SetAction(cObj::kModeNormal, action, step, parameter);
        e->RunAction();
    }
    // Bodies alone (no ground, no gravity) until the action changes; the
    // frames run, limit + 1 when it did not.
    int BodyFramesIn(int action, int limit)
    {
        // Counting starts at 1: a result of 1 means the very first call changed the action. With a
        // limit of 100 a body that never leaves gives 101, which is why callers test for less than
        // the limit.
        for (int f = 1; f <= limit; ++f) {
            e->groundFlag = 0;
            e->RunAction();
            if (e->action != action)
                return f;
        }
        return limit + 1;
    }

    // Declared ahead of world, so it is constructed before the world and destroyed after it.
    enemytest::cPlainObjects plain{std::initializer_list<std::uint32_t>{kPlainWp0128Air, et0020::kId}};
    cSoldierWorld world;
    cGameObj* player = nullptr;
    em0000* e = nullptr;
};

// Keeps a body in the air for good and counts the frames until its action gives up. The same limit
// has to hold with and without weaponWp0128; the flag only changes the end, from eActDeath with hp
// 0 to eActVanish with hp left.
TEST_F(Em0000AirDeathTest, ABodyThatNeverLandsDiesAtItsAirLimitOrVanishesWithWp0128)
{
    struct Case {
        eAct action;
        int airStep; // the step the limit is counted in
        float limit;
    };
    const Case cases[] = {{eActLaunched, 3, 360.0f},
                          {eActAirHitFall, 3, 360.0f},
                          {eActSpinAway, 1, 180.0f},
                          {eActLaunchedBack, 3, 180.0f}};
    for (bool carrier : {false, true}) {
        for (const Case& c : cases) {
            // The previous case may have ended in a death with hp 0, so the life is refilled.
            e->hp = 5000;
            e->weaponWp0128 = carrier ? 1 : 0;
            e->turnRate = 0.0f;
            e->SetAction(cObj::kModeNormal, c.action, 0, 0);
            int frames = 0;
            // The cap of 2000 keeps a missing limit from hanging the test; the count then fails
            // the comparison below.
            while (e->action == c.action && frames < 2000) {
                e->groundFlag = 0;
                // Renewed each frame so that the body keeps rising and never starts to fall.
                e->velocity.y = 0.5f;
                e->RunAction();
                // The limit runs from airStep on, so earlier steps are not counted. The frame that
                // changes the action does count, and since the step then belongs to the new
                // action, it needs the second condition.
                if (e->step >= c.airStep || e->action != c.action)
                    ++frames;
            }
            EXPECT_EQ(frames, static_cast<int>(c.limit)) << c.action << " carrier " << carrier;
            if (carrier) {
                EXPECT_EQ(e->action, eActVanish) << c.action;
                EXPECT_GT(e->hp, 0);
            } else {
                EXPECT_EQ(e->action, eActDeath) << c.action;
                EXPECT_EQ(e->hp, 0);
            }
        }
    }
}

// A body that is already dead when launched keeps flying, marked by airDeath, and is ended by its
// burn glow.
TEST_F(Em0000AirDeathTest, ALaunchedDeadBodyStillFliesLandsAndBurnsAway)
{
    e->hp = 0;
    e->SetAction(cObj::kModeNormal, eActLaunched, 0, 0);
    e->velocity.y = 0.3f;
    e->RunAction();
    EXPECT_EQ(e->action, eActLaunched) << "a dead launch flies on";
    EXPECT_EQ(e->airDeath, 1);
    // Starts at 1 for the RunAction above.
    int frames = 1;
    while (e->action == eActLaunched && frames < 400) {
        e->groundFlag = 0;
        e->RunAction();
        // The test calls RunAction on its own here, so it advances the glow itself.
        e->UpdateBurnGlow();
        ++frames;
    }
    EXPECT_EQ(e->action, eActDeath);
    EXPECT_GE(e->burnGlow, 10.0f) << "it dies when the glow reaches 10 at the latest";
    // Fewer than the 360 frames of the launch's air limit shows that the glow ended the flight and
    // not the limit.
    EXPECT_LT(frames, 360);
}

// Parameter 0 must leave attack type 266 on the second attack hit, parameter 2 must leave it at 0.
TEST_F(Em0000AirDeathTest, TheBackwardLaunchWithParameterTwoPostsNoBodyAttack)
{
    for (int parameter : {0, 2}) {
        e->AtHitB().active = 0;
        e->atHitBPause = 0.0f;
        e->hp = 5000;
        Enter(eActLaunchedBack, 0, parameter);
        EXPECT_EQ(e->AtHitB().attackType, parameter == 2 ? 0 : 266) << parameter;
        // Without this the 266 of the first round would still be there when the round with
        // parameter 2 expects 0.
        e->AtHitB().attackType = 0;
    }
}

TEST_F(Em0000AirDeathTest, AnAirHitLandsSoftlyOnlyWhenSlowAliveAndOfThe200Group)
{
    struct Case {
        float fall;
        int hardMotion; // workInt1
        int hp;
        eAct next;
    };
    // The first row is the soft landing, and each later row changes one value of it: a faster
    // fall, a hard motion, no life left, and a speed that is still upward. The last one stays in
    // eActAirHitFall although groundFlag is set, because a rising body has not landed.
    const Case cases[] = {{-0.05f, 0, 100, eActLand},
                          {-0.2f, 0, 100, eActLaunched},
                          {-0.05f, 1, 100, eActLaunched},
                          {-0.05f, 0, 0, eActLaunched},
                          {0.05f, 0, 100, eActAirHitFall}};
    for (const Case& c : cases) {
        // Starts in step 3 and calls the check directly, so that the values set below are judged
        // as they stand, with no frame of movement in between.
        e->SetAction(cObj::kModeNormal, eActAirHitFall, 3, 0);
        e->workFloat3 = c.fall;
        e->workInt1 = c.hardMotion;
        e->hp = c.hp;
        e->groundFlag = 1;
        e->CheckAirHitFall();
        EXPECT_EQ(e->action, c.next) << c.fall << " " << c.hardMotion << " " << c.hp;
        if (c.next == eActLaunched) {
            EXPECT_EQ(e->step, 4) << "the landing of the launch";
        }
    }
}

// Follows the rise of a body hit by an airborne attacker, then runs one more frame to see that it
// has stopped.
TEST_F(Em0000AirDeathTest, AJuggledBodyRisesTowardAnAirbornePlayerOverFifteenFrames)
{
    struct Case {
        eAct action;
        float ask;
    };
    for (const Case& c : {Case{eActAirHitFall, 1.6f}, Case{eActAirHit, 1.0f}}) {
        e->Position() = At(0, 0, 0);
        e->UpdateMatrices();
        // The player is two units up and off the ground; lastAttacker below links the body to this
        // player.
        player->Position() = At(0.5f, 2.0f, 0.0f);
        player->groundFlag = 0;
        e->lastAttacker.Set(player);
        e->turnRate = 0.0f;
        e->hp = 5000;
        e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        for (int f = 0; f < 15 && e->action == c.action; ++f) {
            e->groundFlag = 0;
            e->RunAction();
        }
        // The body closes a tenth of the remaining height per frame, so 0.9 to the 15th, about
        // 0.206, of it is left. An ask of 1.6 gives about 1.271 and an ask of 1.0 about 0.794.
        const float expected = c.ask * (1.0f - std::pow(0.9f, 15.0f));
        EXPECT_NEAR(e->Position().y, expected, 1e-3f) << c.action;
        const float after = e->Position().y;
        // The extra frame makes sense only while the same action is running, so it is skipped when
        // the action has changed.
        if (e->action == c.action) {
            e->groundFlag = 0;
            e->RunAction();
            EXPECT_FLOAT_EQ(e->Position().y, after) << "the follow ends after 15 frames";
        }
    }
}

TEST_F(Em0000AirDeathTest, TheHurledParameterFollowsTheDraw)
{
    for (int n = 0; n < 24; ++n) {
        // Drawing from a copy leaves gRandom where it was, so the action draws the same number
        // next. This holds as long as the hurl's draw is the first one taken from gRandom during
        // Enter.
        cRandom copy = gRandom;
        const float r = copy.RangeFloat(0.0f, 1.0f);
        e->hp = 5000;
        Enter(eActHurled, 0, 0);
        // For example 0.7 gives parameter 3 and motion 0x205, 0.5 gives 2 and 0x204, and 0.2 gives
        // 0 and 0x048. Parameter 1 never comes from the draw.
        const int expected = r > 0.66f ? 3 : r > 0.33f ? 2 : 0;
        EXPECT_EQ(e->parameter, expected) << r;
        EXPECT_TRUE(Playing(expected == 0 ? 0x048 : expected == 2 ? 0x204 : 0x205)) << r;
        EXPECT_EQ(e->workInt1, expected == 0 ? 1 : 0);
    }
}

TEST_F(Em0000AirDeathTest, TheUprightLaunchLandsHardByItsAirTimeAndGrade)
{
    struct Case {
        int grade;
        float air;
        bool alwaysHard, neverHard;
    };
    // For grade 0 an air time of 25 is always soft, 40 can go either way and 46 is always hard.
    // Grade 1 tolerates more: 46 is still soft and 76 is hard.
    const Case cases[] = {{0, 46.0f, true, false}, {0, 40.0f, false, false}, {0, 25.0f, false, true},
                          {1, 46.0f, false, true}, {1, 76.0f, true, false}};
    for (const Case& c : cases) {
        int hard = 0;
        // Forty landings per case tell a sure result from a toss: a fair coin falls the same way
        // forty times about twice in 2 to the 40th.
        for (int n = 0; n < 40; ++n) {
            e->hp = 5000;
            e->weaponClass = c.grade;
            // Step 1 with groundFlag set puts the body right at its landing; the air time is
            // written by hand instead of being flown.
            e->SetAction(cObj::kModeNormal, eActLaunchedUpright, 1, 0);
            e->workFloat0 = c.air;
            e->groundFlag = 1;
            e->CheckAirborneLanding();
            if (e->action == eActFallDown)
                ++hard;
            else
                EXPECT_EQ(e->step, 2) << "the soft landing";
        }
        if (c.alwaysHard)
            EXPECT_EQ(hard, 40) << c.grade << " " << c.air;
        else if (c.neverHard)
            EXPECT_EQ(hard, 0) << c.grade << " " << c.air;
        else
            EXPECT_TRUE(hard > 0 && hard < 40) << c.grade << " " << c.air << ": a coin toss, " << hard;
    }
}

TEST_F(Em0000AirDeathTest, ALandingAfterThreeFramesInTheAirDealsThirty)
{
    // What the damage rules make of 10 (the difficulty's doubling).
    e->hp = 5000;
    e->ApplyDamage(10, 0, 0);
    // Measured and not assumed, so the test holds at whatever factor the damage rules apply. If 10
    // costs 20 life, the landing must cost 60 and leave 4940.
    const int perTen = 5000 - e->hp;
    e->hp = 5000;
    e->SetAction(cObj::kModeNormal, eActAirborne, 0, 0);
    // Three frames in the air, then the landing in the fourth.
    for (int f = 0; f < 3; ++f) {
        e->groundFlag = 0;
        e->RunAction();
    }
    e->groundFlag = 1;
    e->RunAction();
    EXPECT_EQ(e->hp, 5000 - 3 * perTen) << "30 before the damage rules";
    EXPECT_EQ(e->action, eActFallDown);
}

TEST_F(Em0000AirDeathTest, AWallBehindAHurledBodyKnocksItDownOrPinsItWhereTheRoomAllows)
{
    // The room's wall at x = -30 faces +x. Of the four facings only the one
    // whose back is toward it finds it at 1.5 units; at 2.5 none does; at
    // 0.5 the two along the wall find it too, by the ray a unit to the side.
    for (float gap : {0.5f, 1.5f, 2.5f}) {
        // Bit 0x100000 of flag word 2 is what allows pinning. It is set or cleared anew for each
        // facing, so no round depends on the one before.
        for (bool splat : {false, true}) {
            int walls = 0;
            for (float yaw : {0.0f, 0.5f * kAirHalfTurn, kAirHalfTurn, -0.5f * kAirHalfTurn}) {
                if (splat)
                    GameFlags::SetBits(2, 0x100000);
                else
                    GameFlags::ClearBits(2, 0x100000);
                e->hp = 5000;
                e->tilted = 0;
                e->Position() = e->previousPosition = At(-30.0f + gap, 0.0f, 0.0f);
                e->Angles().y = yaw;
                // Back to the identity, because a pin leaves the body with a turned rotation that
                // would spoil the next facing.
                e->SetRotationMatrix(D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
                e->RebuildInverseRotation();
                e->UpdateMatrices();
                e->SetAction(cObj::kModeNormal, eActHurled, 1, 0);
                // A return of 0 means no wall was found, and then the life must be untouched.
                if (e->CheckWallSlam(0) == 0) {
                    EXPECT_EQ(e->hp, 5000);
                    continue;
                }
                ++walls;
                EXPECT_LT(e->hp, 5000) << "500 damage";
                if (!splat) {
                    EXPECT_EQ(e->action, eActAirHitFall);
                } else {
                    EXPECT_EQ(e->action, eActDownHit);
                    EXPECT_EQ(e->downPose, 1);
                    // In a D3DX matrix the second row is the body's up axis, so _21 near 1 means
                    // that up points along +x, the way the wall faces.
                    EXPECT_NEAR(e->RotationMatrix()._21, 1.0f, 1e-3f) << "up out of the wall";
                    EXPECT_NEAR(e->Position().x, -30.0f, 1e-3f) << "at the hit point";
                }
            }
            // The expected hits are 3 at a gap of 0.5, 1 at 1.5 and 0 at 2.5, the same with and
            // without pinning: the flag changes the outcome, not the search.
            EXPECT_EQ(walls, gap < 1.0f ? 3 : gap < 2.0f ? 1 : 0) << gap << " " << splat;
        }
    }
    // A tilted body is never pinned.
    GameFlags::SetBits(2, 0x100000);
    int tiltedWalls = 0;
    for (float yaw : {0.0f, 0.5f * kAirHalfTurn, kAirHalfTurn, -0.5f * kAirHalfTurn}) {
        // This is the gap of 1.5 again, where exactly one of the four facings finds the wall. The
        // pin is allowed here, so the knock-down below comes from tilted alone.
        e->Position() = At(-28.5f, 0.0f, 0.0f);
        e->Angles().y = yaw;
        e->UpdateMatrices();
        e->tilted = 1;
        e->SetAction(cObj::kModeNormal, eActHurled, 1, 0);
        if (e->CheckWallSlam(0) != 0) {
            ++tiltedWalls;
            EXPECT_EQ(e->action, eActAirHitFall);
        }
    }
    EXPECT_EQ(tiltedWalls, 1);
}

// Runs the same slam against two walls that differ only in their surface flag. The wall is found
// both times; 0x1000 turns the pin into a knock-down.
TEST_F(Em0000AirDeathTest, AWallOfA0x1000SurfaceNeverPinsEvenWhereTheRoomAllows)
{
    // A room of one wall at x = 200 facing +x, its faces with the surface
    // flags of the case.
    constexpr int kWallRoom = enemytest::cSoldierFloor::kRoom + 1;
    GameFlags::SetBits(2, 0x100000);
    for (std::uint32_t surface : {0u, 0x1000u}) {
        fixtures::ColBlockSpec spec;
        // The wall starts at z = -5, runs 10 units along z and is 4 high, so the body at z = 0
        // stands behind its middle.
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(200.0f, 0.0f, -5.0f), D3DXVECTOR3(0.0f, 0.0f, 10.0f), 4.0f);
        // The bits are added with OR, so the flags the helper gave the faces stay.
        for (fixtures::ColFaceSpec& face : spec.faces)
            face.flags |= surface;
        const fixtures::Bytes wall = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        ASSERT_NE(ColMeshManager::LoadRoom(wall.data(), wall.size(), nullptr, 0, kWallRoom), nullptr);
        e->hp = 5000;
        e->Position() = e->previousPosition = At(201.5f, 0.0f, 0.0f);
        e->Angles().y = 0.5f * kAirHalfTurn; // its back toward the wall
        e->SetRotationMatrix(D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        e->RebuildInverseRotation();
        e->UpdateMatrices();
        e->SetAction(cObj::kModeNormal, eActHurled, 1, 0);
        EXPECT_EQ(e->CheckWallSlam(0), 1) << surface;
        if (surface == 0) {
            EXPECT_EQ(e->action, eActDownHit) << "pinned";
        } else {
            EXPECT_EQ(e->action, eActAirHitFall) << "knocked down, not pinned";
            // A pinned body is moved to the hit point on the wall; this one must stay where it
            // stood.
            EXPECT_NEAR(e->Position().x, 201.5f, 1e-3f);
        }
        // Each round loads its wall under the same room number, so the old one has to go first.
        ColMeshManager::RemoveRoom(kWallRoom);
    }
}

// Brackets the height of the wall rays with two walls that differ by 0.2 in height: one ends just
// under the rays and is missed, the other just over them and is hit.
TEST_F(Em0000AirDeathTest, TheWallTestLooksOneUnitAboveTheRoot)
{
    // A wall behind the body at 1.5 units, its top a little below or above
    // the rays one unit over the root node.
    constexpr int kWallRoom = enemytest::cSoldierFloor::kRoom + 1;
    for (float over : {-0.1f, 0.1f}) {
        e->hp = 5000;
        e->tilted = 0;
        e->Position() = e->previousPosition = At(201.5f, 0.0f, 0.0f);
        e->Angles().y = 0.5f * kAirHalfTurn; // its back toward the wall
        e->SetRotationMatrix(D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        e->RebuildInverseRotation();
        e->UpdateMatrices();
        const cModelNode* root = e->GetBone(0);
        // _42 is the height of the root node in the world. With a root at 1.0 the rays run at 2.0,
        // and the two walls end at 1.9 and 2.1.
        const float rays = (root != nullptr ? root->world._42 : 0.0f) + 1.0f;
        fixtures::ColBlockSpec spec;
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(200.0f, 0.0f, -5.0f), D3DXVECTOR3(0.0f, 0.0f, 10.0f), rays + over);
        const fixtures::Bytes wall = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        ASSERT_NE(ColMeshManager::LoadRoom(wall.data(), wall.size(), nullptr, 0, kWallRoom), nullptr);
        e->SetAction(cObj::kModeNormal, eActHurled, 1, 0);
        EXPECT_EQ(e->CheckWallSlam(0), over > 0.0f ? 1 : 0) << over;
        // SetUp cleared the flag that allows pinning, so a hit ends in eActAirHitFall. A miss
        // leaves the hurl running.
        EXPECT_EQ(e->action, over > 0.0f ? eActAirHitFall : eActHurled) << over;
        ColMeshManager::RemoveRoom(kWallRoom);
    }
}

// finisherKill fills the glow at once, so the death skips the burn and reaches step 2 in its tenth
// frame, counting the entry frame.
TEST_F(Em0000AirDeathTest, AFinisherDeathNeverBurnsAndReachesTheDropsTenFramesLater)
{
    e->finisherKill = 1;
    const int before = EspManager::EffectCallCount();
    Enter(eActDeath, 0, 0);
    EXPECT_FLOAT_EQ(e->burnGlow, 10.0f);
    EXPECT_EQ(e->hp, 0);
    int frames = 1;
    while (e->step < 2 && frames < 40) {
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(EspManager::EffectCallCount(), before) << "no burn-out and no death effect";
}

// Runs a fresh soldier per kind up to the frame in which its death enters step 2, then looks at
// the sounds and effects of that one frame.
TEST_F(Em0000AirDeathTest, TheDeathsVoiceAndEffectFollowTheBurnOutByKind)
{
    // Once the glow is full and ten frames have passed: the voice (none for
    // a finisher, the special variant's own for it) and the effect by kind.
    struct Case {
        const char* name;
        int finisher, special, cut, parameter;
        bool voice;
        int effect; // -1 none
    };
    // Plain, special, cut half and slammed each have their own effect number; the finisher has
    // none. The voice column means the em0000 voice, so it is false for the special variant too,
    // although that one does sound.
    const Case cases[] = {{"plain", 0, 0, 0, 0, true, 0},     {"finisher", 1, 0, 0, 0, false, -1},
                          {"special", 0, 1, 0, 0, false, 130}, {"cut half", 0, 0, 1, 0, true, 37},
                          {"slammed", 0, 0, 0, 3, true, 7}};
    UseOwnerSoundTables(true);
    for (const Case& c : cases) {
        em0000* d = world.Soldier();
        ASSERT_NE(d, nullptr);
        d->Position() = d->previousPosition = At(2.0f, 0.0f, 2.0f);
        d->UpdateMatrices();
        d->finisherKill = c.finisher;
        d->specialVariant = c.special;
        // This bit of the spawn word is what marks a soldier as a cut half.
        d->spawnWordC = c.cut != 0 ? 0x20000000u : 0u;
        std::vector<SoundSeCall> sounds;
        // Keeps the calls that play on this soldier and drops the rest. The lambda holds
        // references to locals of this loop round, so it must not stay installed after the round
        // ends.
        const SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& call) {
            if (call.object == d && call.kind == SoundSeCall::kPlayOnObject)
                sounds.push_back(call);
        });
        d->SetAction(cObj::kModeNormal, eActDeath, 0, c.parameter);
        d->RunAction();
        int frames = 1;
        int effects = 0, seenEffect = -1;
        while (d->step < 2 && frames < 400) {
            // Cleared each frame, so after the loop the vector holds just the sounds of the last
            // frame. The effect count is taken per frame for the same reason.
            sounds.clear();
            const int before = EspManager::EffectCallCount();
            d->UpdateBurnGlow();
            d->RunAction();
            ++frames;
            effects = EspManager::EffectCallCount() - before;
            if (effects > 0)
                seenEffect = EspManager::LastEffectCall().effect;
        }
        // Restored ahead of the ASSERT, which returns from the test when it fails and would leave
        // the observer pointing at dead locals.
        SoundSetSeObserver(previous);
        ASSERT_EQ(d->step, 2) << c.name;
        EXPECT_GE(d->burnGlow, 10.0f) << c.name;
        // A sound is expected for the em0000 voice and for the special variant, whose sound comes
        // from bank r500.
        EXPECT_EQ(!sounds.empty(), c.voice || c.special != 0) << c.name;
        if (!sounds.empty()) {
            EXPECT_EQ(sounds.back().bank, c.special != 0 ? "r500" : "em0000") << c.name;
        }
        if (c.effect < 0) {
            EXPECT_EQ(effects, 0) << c.name;
        } else {
            EXPECT_GT(effects, 0) << c.name;
            EXPECT_EQ(seenEffect, c.effect) << c.name;
        }
    }
    UseOwnerSoundTables(false);
}

// Plays the same death with bones and then without. The order matters, because the bones are
// released for the second round and not brought back.
TEST_F(Em0000AirDeathTest, TheDeathEffectStandsAtBoneZeroOrAtThePositionWithoutIt)
{
    e->Position() = e->previousPosition = At(3.0f, 0.0f, -2.0f);
    e->UpdateMatrices();
    for (bool bones : {true, false}) {
        if (!bones)
            e->ReleaseBones();
        const cModelNode* bone = e->GetBone(0);
        ASSERT_EQ(bone != nullptr, bones);
        // The place is read before the death starts. The fourth row of a D3DX matrix holds the
        // translation, here as in the effect's matrix below.
        const D3DXVECTOR3 expected = bones ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                                           : D3DXVECTOR3(3.0f, 0.0f, -2.0f);
        e->SetAction(cObj::kModeNormal, eActDeath, 0, 0);
        for (int f = 0; f < 400 && e->step < 2; ++f) {
            e->UpdateBurnGlow();
            e->RunAction();
        }
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        ASSERT_EQ(call.effect, 0) << bones;
        EXPECT_NEAR(call.matrix._41, expected.x, 1e-4f) << bones;
        EXPECT_NEAR(call.matrix._42, expected.y, 1e-4f) << bones;
        EXPECT_NEAR(call.matrix._43, expected.z, 1e-4f) << bones;
    }
}

// With parameter 2 the death jumps to step 2 and switches the soldier off within the entry frame,
// so nothing of it is seen.
TEST_F(Em0000AirDeathTest, AHiddenDeathDeactivatesInItsFirstFrame)
{
    Enter(eActDeath, 0, 2);
    EXPECT_EQ(e->IsActive(), 0);
    EXPECT_EQ(e->step, 2);
}

TEST_F(Em0000AirDeathTest, TheRetirementWaits121FramesOfWorldTimeAfterTheDrops)
{
    // A finisher needs no burn, which lets the loop below reach step 3 without advancing the glow.
    e->finisherKill = 1;
    e->SetAction(cObj::kModeNormal, eActDeath, 0, 0);
    while (e->step < 3)
        e->RunAction();
    int frames = 0;
    while (!e->IsRetired() && frames < 400) {
        // If this scale counted, 121 frames of world time would take about 484 calls, more than
        // the cap of 400. It is set again before each call, so nothing in the action can reset it.
        e->timeScale = 0.25f; // the enemy's own scale does not count
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(e->onceWord, 1u) << "the death mark";
}

TEST_F(Em0000AirDeathTest, AShortReelEndingOnOneHitPointGoesToTheFinishingDeath)
{
    e->hp = 1;
    e->SetAction(cObj::kModeNormal, eActShortReel, 0, 0);
    // The reel ends by itself; with one hit point left the next action is the finishing death and
    // not a recovery.
    ASSERT_LT(BodyFramesIn(eActShortReel, 100), 100);
    ASSERT_EQ(e->action, eActDeathFinish);
    EXPECT_EQ(e->parameter, 0);
    // The reel has only switched the action so far. The motion, the effect and the pieces come
    // with the first frame of the new one.
    e->RunAction();
    EXPECT_TRUE(Playing(0x150));
    EXPECT_EQ(EspManager::LastEffectCall().effect, 70);
    // Four pieces of kind 2, each started with its command.
    std::vector<int> commands;
    // Walks the objects with this id by rising index until the lookup gives null.
    for (int n = 0; cObj* piece = ObjManager::FindByIdIndex(et0020::kId, n); ++n)
        commands.push_back(piece->variant);
    // Sorted because the order in which the pieces are found is not part of the promise; the four
    // commands are.
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(commands, (std::vector<int>{13, 16, 19, 22}));
    TargetManager::Update();
    EXPECT_EQ(gFinishesSeen, 1) << "the finishing tally, through the serial point";
}

TEST_F(Em0000AirDeathTest, WithoutAPlayerTheFinishingDeathSkipsTalliesAndDrops)
{
    // The global is cleared while the player object lives on. TearDown does not put it back, so
    // the test does so itself, and it uses EXPECT throughout so that a failed check cannot skip
    // that line.
    gPlayer = nullptr;
    Enter(eActDeathFinish, 0, 0);
    TargetManager::Update();
    EXPECT_EQ(gFinishesSeen, 0);
    EXPECT_EQ(e->currencyDropped, 0u);
    gPlayer = player;
}

// Two soldiers die on two threads at the same time. Their kills may only be queued there;
// TargetManager::Update, run after both joins, adds them to the count.
TEST_F(Em0000AirDeathTest, DeathsInSlowMotionAreCountedOnceEachAtTheSerialPoint)
{
    SlowMotionManager::primaryRunning.store(1);
    const int before = gSlowMotionKillCount;
    em0000* other = world.Soldier();
    ASSERT_NE(other, nullptr);
    std::thread a([&] { Enter(eActDeath, 0, 0); });
    std::thread b([&] {
        other->SetAction(cObj::kModeNormal, eActDeath, 0, 0);
        other->RunAction();
    });
    a.join();
    b.join();
    EXPECT_EQ(gSlowMotionKillCount, before) << "queued, not yet counted";
    TargetManager::Update();
    // Exactly two: a lost entry would give one, a death counted twice would give three.
    EXPECT_EQ(gSlowMotionKillCount, before + 2);
}

TEST_F(Em0000AirDeathTest, ALyingHalfThatLandsUprightEndsNextFrame)
{
    e->hp = 0;
    e->SetAction(cObj::kModeNormal, eActSlicedLying, 0, 0);
    // Plays the action up to step 3, where touching the ground ends it within one frame.
    while (e->step < 3)
        e->RunAction();
    e->groundFlag = 1;
    e->RunAction();
    EXPECT_EQ(e->action, eActDeath);
    EXPECT_EQ(e->parameter, 0);
}

TEST_F(Em0000AirDeathTest, ASweepQueuedFromAnotherThreadIsTakenInTheEnemysFrame)
{
    // A sweep from another thread may only leave a request behind; the action changes later, in
    // the soldier's own Step.
    std::thread sweeper([&] { e->SweptByGimmick(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f)); });
    sweeper.join();
    EXPECT_NE(e->action, eActSwept) << "not before its own frame";
    cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, eActSwept);
    // The push points along +x, which is a yaw of a quarter turn.
    EXPECT_NEAR(e->Angles().y, 0.5f * kAirHalfTurn, 1e-3f) << "turned along the push";
    // Alive at the motion's flag 2: back into the fight elsewhere.
    EXPECT_LT(BodyFramesIn(eActSwept, 200), 200);
    EXPECT_EQ(e->action, eActReappear);
    EXPECT_EQ(e->step, 2);
    EXPECT_EQ(e->parameter, 1);

    // Dead: the death.
    e->hp = 0;
    e->SweptByGimmick(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // The request is taken by hand here in place of a full Step; 1 means that one was waiting.
    EXPECT_EQ(e->TakeSweep(), 1);
    EXPECT_LT(BodyFramesIn(eActSwept, 200), 200);
    EXPECT_EQ(e->action, eActDeath);
}

// A request made after Retire is dropped, so nothing is left to take.
TEST_F(Em0000AirDeathTest, ARetiredEnemyIgnoresASweep)
{
    e->Retire();
    e->SweptByGimmick(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(e->TakeSweep(), 0);
}

TEST_F(Em0000AirDeathTest, TheReappearPointIsHomeOnALeashAndBelowTheCentreOverAHole)
{
    e->homePoint = At(3.0f, 0.0f, 4.0f);
    e->leashActive = 1;
    D3DXVECTOR4 out;
    for (int n = 0; n < 4; ++n) {
        // The second argument chooses the centre, 1 for homePoint and 0 for the player. On a leash
        // both must give the home point, so the loop alternates them.
        e->PickReappearPoint(out, n % 2);
        EXPECT_FLOAT_EQ(out.x, 3.0f);
        EXPECT_FLOAT_EQ(out.z, 4.0f);
    }
    // Far off the floor nothing is hit: the point ends one unit below.
    e->leashActive = 0;
    e->homePoint = At(500.0f, 5.0f, 500.0f);
    e->PickReappearPoint(out, 1);
    EXPECT_NEAR(out.y, 4.0f, 1e-4f);
    // The bound is the diagonal of a reach of 6 along x and along z, about 8.49, plus 0.31, so
    // about 8.80.
    EXPECT_LE(std::fabs(out.x - 500.0f), 6.0f * std::sqrt(2.0f) + 0.31f);
    // On the floor it is put on the ground.
    e->homePoint = At(0.0f, 0.5f, 0.0f);
    // The centre lies half a unit above the floor, so the height of 0 has to come from the floor
    // that was hit.
    e->PickReappearPoint(out, 1);
    EXPECT_NEAR(out.y, 0.0f, 1e-3f);
}

TEST_F(Em0000AirDeathTest, AReappearPointBehindAWallEndsInFrontOfIt)
{
    // Around the player next to the wall at x = -30: no point lies beyond
    // it (each ends 0.3 back along its ray).
    player->centre = At(-28.0f, 0.5f, 0.0f);
    player->UpdateMatrices();
    for (int n = 0; n < 40; ++n) {
        D3DXVECTOR4 out;
        e->PickReappearPoint(out, 0);
        EXPECT_GT(out.x, -30.0f) << n;
    }
}

TEST_F(Em0000AirDeathTest, AnArrivalFarFromTheTargetGlidesAgainAndASpawnPointIsUsedOnce)
{
    struct Case {
        float distSq;
        eAct next;
    };
    // The distance is squared: 200 is about 14.1 units away and glides again, 50 is about 7.1 and
    // goes idle.
    for (const Case& c : {Case{200.0f, eActReappear}, Case{50.0f, eActIdle}}) {
        e->SetAction(cObj::kModeNormal, eActReappear, 3, 1);
        // With its own position as the target and no time left in workFloat0, the soldier arrives
        // in the very next frame.
        e->moveTarget = e->Position();
        e->workFloat0 = 0.0f;
        e->targetDistSqXZ = c.distSq;
        e->groundFlag = 1;
        e->RunAction();
        EXPECT_EQ(e->action, c.next) << c.distSq;
        EXPECT_EQ(e->parameter, c.next == eActIdle ? 2 : 1);
    }
    EnemySpawnPlacement(e, At(7.0f, 0.0f, 7.0f));
    // The first arrival takes the stored spawn point and clears hasSpawnPoint; the second must
    // find another point.
    for (int n = 0; n < 2; ++n) {
        e->SetAction(cObj::kModeNormal, eActReappear, 3, 0);
        e->moveTarget = e->Position();
        e->workFloat0 = 0.0f;
        e->RunAction();
        EXPECT_EQ(e->action, eActReappear);
        EXPECT_EQ(e->parameter, 2);
        if (n == 0)
            EXPECT_FLOAT_EQ(e->moveTarget.x, 7.0f) << "the spawn point at the next arrival";
        else
            EXPECT_NE(e->moveTarget.x, 7.0f) << "only once";
        EXPECT_EQ(e->hasSpawnPoint, 0);
    }
}

// While bit 0x08000000 of flag word 10 is set the soldier stays held and inactive. The frame that
// finds it clear already switches to idle, with no frame between.
TEST_F(Em0000AirDeathTest, TheScriptHoldReleasesIntoIdleOnTheFirstClearFrame)
{
    GameFlags::SetBits(10, 0x08000000u);
    e->SetAction(cObj::kModeNormal, eActScriptHold, 3, 0);
    for (int f = 0; f < 5; ++f) {
        e->RunAction();
        EXPECT_EQ(e->action, eActScriptHold);
        EXPECT_EQ(e->IsActive(), 0);
    }
    GameFlags::ClearBits(10, 0x08000000u);
    e->RunAction();
    EXPECT_EQ(e->action, eActIdle);
    EXPECT_EQ(e->parameter, 1);
}

TEST_F(Em0000AirDeathTest, AVanishEndsInTheGlideOrTheRemoval)
{
    // mayReappear decides the end of the same vanish: a glide to a new place, or the removal.
    for (int may : {1, 0}) {
        e->mayReappear = may;
        e->SetAction(cObj::kModeNormal, eActVanish, 0, 0);
        EXPECT_LT(BodyFramesIn(eActVanish, 100), 100);
        EXPECT_EQ(e->action, may != 0 ? eActReappear : eActDespawn);
    }
    // The removal retires the enemy 121 frames later.
    e->SetAction(cObj::kModeNormal, eActDespawn, 0, 0);
    int frames = 0;
    while (!e->IsRetired() && frames < 300) {
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(frames, 122) << "the entry frame, then 121";
    EXPECT_EQ(e->removeMark, 1);
}

// A stress test for the queues: soldiers are stepped and swept on five threads at once while
// deaths are reported, and no kill may go missing.
TEST_F(Em0000AirDeathTest, TwentySoldiersFightAndDieOnFiveWorkers)
{
    std::vector<em0000*> soldiers{e};
    for (int i = 1; i < 20; ++i) {
        em0000* s = world.Soldier();
        ASSERT_NE(s, nullptr);
        // Five columns two units apart and rows one unit apart: soldier 7 stands in column 2, row
        // 1, at x = 0.
        s->Position() = s->previousPosition = At(static_cast<float>(i % 5) * 2.0f - 4.0f, static_cast<float>(i / 5));
        s->UpdateMatrices();
        soldiers.push_back(s);
    }
    // Each frame: launches, hurls, sweeps and deaths set on some, the five
    // workers step four soldiers each, then the serial point.
    const eAct pushes[] = {eActLaunched, eActHurled, eActAirborne, eActDeath, eActLaunchedBack};
    // Deaths add to gSlowMotionKillCount while slow motion runs, so it stays on for the whole
    // fight.
    SlowMotionManager::primaryRunning.store(1);
    const int before = gSlowMotionKillCount;
    for (int frame = 0; frame < 90; ++frame) {
        // Six rounds, at frames 0, 15 and so on to 75, each starting one soldier later and taking
        // every sixth. Round 0 pushes soldiers 0, 6, 12 and 18, so over the test each soldier is
        // pushed once; 3, 8, 13 and 18 get eActDeath.
        if (frame % 15 == 0)
            for (int i = frame / 15; i < 20; i += 6)
                soldiers[static_cast<std::size_t>(i)]->SetAction(cObj::kModeNormal, pushes[i % 5], 0, 0);
        std::vector<std::thread> workers;
        for (int w = 0; w < 5; ++w)
            workers.emplace_back([&, w] {
                Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w); // as a MoveJob worker
                // Worker w owns soldiers w, w + 5, w + 10 and w + 15, so no soldier is stepped by
                // two threads.
                for (int i = w; i < 20; i += 5) {
                    em0000* s = soldiers[static_cast<std::size_t>(i)];
                    if (!s->IsRetired())
                        cSoldierWorld::Step(*s);
                    // Every tenth frame each worker sweeps a soldier of another one: worker 0
                    // takes soldier 7, which belongs to worker 2 and may be in its own step at
                    // that moment.
                    if (i == w && frame % 10 == 0)
                        soldiers[static_cast<std::size_t>((i + 7) % 20)]->SweptByGimmick(
                            D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
                }
            });
        for (std::thread& w : workers)
            w.join();
        // Runs after the joins, with no worker left to add to the queues while they are emptied.
        TargetManager::Update();
    }
    int dying = 0;
    for (em0000* s : soldiers)
        dying += s->action == eActDeath ? 1 : 0;
    EXPECT_GT(dying, 0);
    // A soldier still in eActDeath must have been counted, so the total is at least that number; a
    // higher total is allowed.
    EXPECT_GE(gSlowMotionKillCount - before, dying) << "no kill lost";
}

} // namespace
