// The enemies' shot (et0002) in a room with walls (the battle room's
// collision), a water surface given by the world hooks, a stand-in player
// with a body sphere and a stand-in enemy: how each kind of shot ends, the
// slow-motion targeting, type 17's steering cap, the time channels, the
// parry and the deflection, the reflected flight's re-arm, the damage
// intake and the retire when its bank goes.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoWeapons.h"
#include "effectobj/EffectNames.h"
#include "effectobj/et0000.h"
#include "effectobj/et0002.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "hit/ColMeshManager.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The owners the one bank is registered under. 0x20090 is not among them, and the test of the
// missing bank depends on that for type 45.
constexpr std::uint32_t kBanks[] = {0x20000, 0x20060, 0x200b0, 0x20400, 0xf500, 0x21000, 0x20080, 0x20200, 0x20600};
// The water cases start at y = -4.5 and fall 1 a frame, so the first frame already carries them
// past this height.
constexpr float kWaterY = -5.0f;
constexpr int kRoom = 0x190;

// A point, with w = 1; velocities are mostly written out with w = 0.
D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

float Length(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Read by the water hook on each call, so a test can switch the water on and off between shots
// without setting the hooks again. 0 is no water.
int gWaterMode = 0;

// Puts a shot into a loaded room and drives it by hand. Player, Enemy and Shot make the objects,
// and Step runs one shot's phases and then the hit checks, so attacks really meet bodies. Objects
// other than the shot given to Step get no phases and stay where they were put.
struct ShotTest : effectobj_test::cCoreFixture {
    // The collision and bank bytes are members, so they outlive the services that were handed
    // them; TearDown stops those first.
    fixtures::Bytes collision = demodata::BattleFloorCollision();
    fixtures::Bytes bank = demodata::WeaponBank({1, 2, 4, 6, 7, 12, 14, 31, 32, 35, 39, 55, 75, 121, 217});
    effectobj_test::cShotWorld world;
    et0000* player = nullptr;
    // One sphere serves each player made by Player, so there can be only one player with a body at
    // a time.
    cDmgWk playerBody;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        // Bone 2 of the stand-in player is what homing turns toward.
        wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
        // Comes after the model was replaced, so the pack is built with the three-bone one. Shots
        // take their skeleton from the same pack.
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, bank, kBanks, collision, kRoom));
        gWaterMode = 0;
        et0002::cWorldHooks hooks;
        hooks.waterMode = [] { return gWaterMode; };
        // The surface is flat and lies everywhere: the position is ignored, and the answer 1 says
        // that a height was written.
        hooks.surfaceHeight = [](const D3DXVECTOR4&, float* h) {
            *h = kWaterY;
            return 1;
        };
        et0002::SetWorldHooks(hooks);
    }
    void TearDown() override
    {
        // The hooks, the slow-motion words and the flag bit are global state; they are put back
        // here so the next test starts without them.
        et0002::SetWorldHooks({});
        gPlayer = nullptr;
        SlowMotionManager::primaryRunning.store(0);
        SlowMotionManager::playerSlowState.store(0);
        GameFlags::ClearBits(2, 0x80000000u);
        // Before the base, since these services were started on the base's heap.
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }

    // The player at the point with a body sphere of radius 1.
    et0000* Player(const D3DXVECTOR4& at)
    {
        player = Make<et0000>(et0000::kId);
        if (player == nullptr)
            return nullptr;
        // Position and centre are set together, as no phase of the player runs here that could
        // bring one in line with the other.
        player->Position() = player->centre = at;
        player->hp = 100;
        player->UpdateMatrices();
        // Hung on no bone, with its centre given as the world point itself.
        playerBody.SetSphere(2, &player->hitOwner, cGameObj::kNoBone, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 1.0f);
        gPlayer = player;
        return player;
    }
    // A live target of the enemies' side at the point.
    et0000* Enemy(const D3DXVECTOR4& at, cDmgWk* body = nullptr)
    {
        auto* e = Make<et0000>(et0000::kId);
        if (e == nullptr)
            return nullptr;
        e->Position() = e->centre = at;
        e->hp = 10;
        e->flags.fetch_or(cObj::kFlagTargetable);
        e->UpdateMatrices();
        // Takes part in target searches from the next TargetManager::Update on; tests that need
        // the enemy at once call that themselves.
        TargetManager::Add(e);
        // Without a body the enemy can be aimed at but not struck. The caller owns the body and
        // has to take it off the list before it goes out of scope.
        if (body != nullptr)
            body->SetSphere(1, &e->hitOwner, cGameObj::kNoBone, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 1.5f);
        return e;
    }
    // Null when the shot cannot be made, which two tests below provoke through Make directly.
    // Otherwise Start has run but no frame has.
    et0002* Shot(const D3DXVECTOR4& from, const D3DXVECTOR4& velocity, int type)
    {
        auto* s = Make<et0002>(et0002::kId);
        if (s != nullptr)
            s->Start(from, velocity, type);
        return s;
    }
    // One frame: the shot's phases, then the hits (last frame's attacks
    // against the bodies) and the attack list emptied.
    static void Step(et0002& s)
    {
        // The checks come after the phases, so a hit found here is first seen by the shot in its
        // next frame. That is one reason the cases below allow a range of frames.
        s.PreUpdate();
        s.Update();
        s.PostUpdate();
        RunHitChecks();
        HitPhaseMain();
        TargetManager::Update();
    }
    // Frames until the shot ends (step 10 or beyond), at most cap; -1 when
    // it did not.
    static int FramesToEnd(et0002& s, int cap)
    {
        // Counts from 1 and looks after the whole frame, so a shot that ends in its first Step
        // gives 1.
        for (int f = 1; f <= cap; ++f) {
            Step(s);
            if (s.step >= et0002::kStepEnd || s.IsRetired())
                return f;
        }
        return -1;
    }
};

// How each kind of shot ends in the room: at a wall, at the water, on the
// player, at its life's end, or not at all.
TEST_F(ShotTest, EachKindOfShotEndsWhereItsTypeSays)
{
    // The wall stands near x = 30: a shot from x = 25 at 1 a frame ends on frames 5 to 7, one from
    // 0 on 28 to 32. The player's sphere of radius 1 at x = 3 begins at x = 2, hence 2 at the
    // earliest for type 0 from the origin.
    struct Case {
        const char* what;
        int type;
        D3DXVECTOR4 from, velocity;
        bool withPlayer, water;
        int first, last; // -1, -1: still flying after `last` frames
        int cap;
    };
    const D3DXVECTOR4 east(1.0f, 0.0f, 0.0f, 0.0f);
    const Case cases[] = {
        {"type 0 ends at the wall", 0, At(25, 1, 0), east, false, false, 5, 7, 20},
        {"type 7 passes the wall", 7, At(25, 1, 0), east, false, false, -1, -1, 20},
        {"type 37 never touches the background", 37, At(25, 1, 0), east, false, false, -1, -1, 20},
        {"type 0 ends on the player", 0, At(0, 1, 0), east, true, false, 2, 4, 20},
        {"type 7 ends on the player", 7, At(-12, 1, 0), east, true, false, 2, 5, 20},
        {"type 41 pierces the player and ends at the wall", 41, At(0, 1, 0), east, true, false, 28, 32, 60},
        {"speed 0 flies nowhere until its life ends", 0, At(29.9f, 1, 0), D3DXVECTOR4(0, 0, 0, 0), false, false,
         600, 600, 700},
        {"type 23 lives 45 frames", 23, At(0, 1, 0), D3DXVECTOR4(0, 0, 0.1f, 0), false, false, 45, 45, 60},
        {"type 0 ends at the water surface", 0, At(0, -4.5f, 0), D3DXVECTOR4(0, -1, 0, 0), true, true, 1, 3, 20},
        {"type 37 ignores the water surface", 37, At(0, -4.5f, 0), D3DXVECTOR4(0, -1, 0, 0), true, true, -1, -1,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withPlayer) {
            ASSERT_NE(Player(At(3, 1, 0)), nullptr);
        }
        gWaterMode = c.water ? 1 : 0;
        et0002* s = Shot(c.from, c.velocity, c.type);
        ASSERT_NE(s, nullptr);
        const int f = FramesToEnd(*s, c.cap);
        // A negative first asks that the shot used up its cap of frames without ending.
        if (c.first < 0) {
            EXPECT_EQ(f, -1);
        } else {
            EXPECT_GE(f, c.first);
            EXPECT_LE(f, c.last);
        }
        // One fall of 1 from -4.5 would give -5.5, so an exact -5 shows that the shot was set back
        // onto the surface.
        if (c.water && c.first > 0) {
            EXPECT_FLOAT_EQ(s->Position().y, kWaterY) << "held on the surface";
        }
        s->Retire();
        // The body leaves the list and the global pointer is cleared, or the next case would meet
        // a player it did not ask for.
        if (player != nullptr) {
            DmgWkList::Remove(&playerBody);
            playerBody.active = 0;
            player->Retire();
            player = nullptr;
            gPlayer = nullptr;
        }
        // The retired shot may have left an attack in the list, and the next case's first hit
        // check would still read it.
        AtHitList::Clear();
    }
}

TEST_F(ShotTest, AShotLingers121FramesAfterItEndsThenRetires)
{
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.1f, 0), 0);
    ASSERT_NE(s, nullptr);
    Step(*s);
    // The flag is up for a single frame, which also shows that the end is not taken back when
    // script control is over.
    GameFlags::SetBits(2, 0x80000000u);
    Step(*s);
    GameFlags::ClearBits(2, 0x80000000u);
    EXPECT_EQ(s->step, et0002::kStepLinger) << "script control ends it at once";
    EXPECT_EQ(s->hp, 0);
    // Starts at 1 because the frame that ended the shot is the first of the linger; 120 more
    // follow.
    int frames = 1;
    while (!s->IsRetired() && frames < 300) {
        Step(*s);
        ++frames;
    }
    EXPECT_EQ(frames, 121);
}

TEST_F(ShotTest, SlowMotionHeldWithinThreeFramesOfFiringLeavesItUntargetable)
{
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.01f, 0), 0);
    ASSERT_NE(s, nullptr);
    // Held without the started word, so the delay counts: the first frame leaves the shot
    // untargetable and the fourth finds it targetable.
    SlowMotionManager::playerSlowState.store(1);
    Step(*s);
    EXPECT_EQ(s->flags.load() & cObj::kFlagTargetable, 0u) << "held alone, within the delay";
    Step(*s);
    Step(*s);
    Step(*s);
    EXPECT_NE(s->flags.load() & cObj::kFlagTargetable, 0u) << "after three frames";
    // The flag follows the state in both directions, so letting go takes it away on the next
    // frame.
    SlowMotionManager::playerSlowState.store(0);
    Step(*s);
    EXPECT_EQ(s->flags.load() & cObj::kFlagTargetable, 0u);
    // The started word makes it targetable at once.
    et0002* t = Shot(At(0, 1, 2), D3DXVECTOR4(0, 0, 0.01f, 0), 0);
    ASSERT_NE(t, nullptr);
    // The held word is 0 by now, so the started word alone has to do it, with no delay. TearDown
    // sets it back to 0.
    SlowMotionManager::primaryRunning.store(1);
    Step(*t);
    EXPECT_NE(t->flags.load() & cObj::kFlagTargetable, 0u);
    s->Retire();
    t->Retire();
}

TEST_F(ShotTest, Type17SlowsToTheCapOnceItsSteerDelayRanOutAndKeepsHoming)
{
    ASSERT_NE(Player(At(0, 1, 20)), nullptr);
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0.2f, 0, 0, 0), 17);
    ASSERT_NE(s, nullptr);
    EffectNames::SetHoming(s, 60.0f, 0.01f, 120.0f);
    // The carry time is stored as twice the 120 passed in.
    EXPECT_FLOAT_EQ(s->groundCarryTime, 240.0f);
    // 58 frames here and one measured below make 59, the last that lies fully within the delay of
    // 60. From the next frame on the cap of 0.05 holds.
    for (int f = 0; f < 58; ++f)
        Step(*s);
    D3DXVECTOR4 before = s->Position();
    Step(*s);
    EXPECT_NEAR(Length(s->Position() - before), 0.2f, 1e-3f) << "full speed within the delay";
    const float xBefore = s->frameVelocity.x;
    for (int f = 0; f < 20; ++f) {
        // Speed is measured from the way actually covered, not from the velocity fields.
        before = s->Position();
        Step(*s);
        EXPECT_LE(Length(s->Position() - before), 0.05f + 1e-4f) << f;
    }
    EXPECT_LT(s->frameVelocity.x, xBefore) << "turned toward the player's bone 2";
    // The firm proof of the turn: the shot started with no z at all, and the player stands at z =
    // 20. The drop in x alone could come from the cap.
    EXPECT_GT(s->frameVelocity.z, 0.0f);
    s->Retire();
}

TEST_F(ShotTest, TypesNineToElevenRunOnChannelOneAndAParriedShotFiveFrames)
{
    ASSERT_NE(Player(At(0, 1, 20)), nullptr);
    struct Case {
        int type, channel;
    };
    // Type 12 is the first beyond the channel-1 range and must be back on channel 2, like the
    // ordinary type 0.
    for (const Case c : {Case{9, 1}, Case{11, 1}, Case{0, 2}, Case{12, 2}}) {
        et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.01f, 0), c.type);
        ASSERT_NE(s, nullptr);
        Step(*s);
        ASSERT_NE(s->timeScaleHandle.GetNode(), nullptr);
        EXPECT_EQ(s->timeScaleHandle.GetNode()->channel, c.channel) << c.type;
        s->Retire();
    }
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.01f, 0), 0);
    ASSERT_NE(s, nullptr);
    Step(*s);
    // The parry is set by hand and taken up in the next Step. That frame is not recorded, so the
    // list starts with the frame after it: five on channel 1, then 2 again.
    s->parried = 1;
    Step(*s);
    std::vector<int> channels;
    for (int f = 0; f < 7; ++f) {
        Step(*s);
        channels.push_back(s->timeScaleHandle.GetNode()->channel);
    }
    EXPECT_EQ(channels, (std::vector<int>{1, 1, 1, 1, 1, 2, 2})) << "5 frames on channel 1 from the parry";
    s->Retire();
}

TEST_F(ShotTest, AFirstParrySendsItStraightBackASecondAimsAtAnEnemyBehind)
{
    ASSERT_NE(Player(At(0, 1, 10)), nullptr);
    et0000* enemy = Enemy(At(4, 1, -12));
    ASSERT_NE(enemy, nullptr);
    // Its lock-on point stands 3 above its body: the parry aims at the body.
    enemy->lockOnOffset = D3DXVECTOR4(0, 3, 0, 1);
    // Brings the new enemy into the target list before the shot's first search.
    TargetManager::Update();
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.2f, 0), 0);
    ASSERT_NE(s, nullptr);
    Step(*s);
    s->parried = 1;
    Step(*s);
    EXPECT_EQ(s->step, et0002::kStepReflected) << "2 then 3 in the same frame";
    EXPECT_EQ(s->parameter, 1);
    // 0.2 * 1.5 = 0.3 with the sign turned. The x of 0 matters as well: the enemy stands back
    // there at x = 4, and a first parry must not aim at it.
    EXPECT_NEAR(s->velocity.z, -0.3f, 1e-4f) << "straight back, 1.5 times";
    EXPECT_NEAR(s->velocity.x, 0.0f, 1e-4f);
    EXPECT_EQ(s->parried, 0) << "cleared each frame";
    // Going back (-z), the enemy lies behind the reversed flight (+z)?
    // Turn it round first: the second parry searches behind the shot.
    s->velocity = s->frameVelocity = D3DXVECTOR4(0, 0, 0.3f, 1);
    s->parried = 1;
    Step(*s);
    // Taken after the frame has moved the shot. That does no harm, since moving along the line to
    // the enemy leaves the direction the same.
    const D3DXVECTOR4 to = enemy->Position() - s->Position();
    const D3DXVECTOR4 v = s->velocity;
    // The factor applies again: 0.3 * 1.5 = 0.45.
    EXPECT_NEAR(Length(v), 0.45f, 1e-3f);
    const float cosine = (v.x * to.x + v.y * to.y + v.z * to.z) / (Length(v) * Length(to));
    // Allows less than one degree. The lock-on point, 3 higher at a distance of about 12.6, would
    // be some 13 degrees off and give about 0.97.
    EXPECT_GT(cosine, 0.9999f) << "aimed at the enemy's bone 0";
    // Without an enemy in reach it goes straight back again.
    enemy->Retire();
    // Without this update the retired enemy could still be found by the search.
    TargetManager::Update();
    s->velocity = s->frameVelocity = D3DXVECTOR4(0, 0, 0.3f, 1);
    s->parried = 1;
    Step(*s);
    EXPECT_NEAR(s->velocity.z, -0.45f, 1e-4f);
    s->Retire();
}

TEST_F(ShotTest, Types37And38FlyOnThroughEnemiesAndReArmAfter100Frames)
{
    ASSERT_NE(Player(At(0, 1, 20)), nullptr);
    // Type 0 is the counter-check: on the same path it has to end at its first strike.
    for (int type : {37, 38, 0}) {
        SCOPED_TRACE(type);
        cDmgWk body;
        et0000* enemy = Enemy(At(0, 1, -3), &body);
        ASSERT_NE(enemy, nullptr);
        et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.01f, 0), type);
        ASSERT_NE(s, nullptr);
        Step(*s);
        s->parried = 1;
        Step(*s);
        ASSERT_EQ(s->step, et0002::kStepReflected);
        // Slowed to 0.05 a frame so that it is still at the enemy when the 100 frames are over; at
        // the speed the parry gives, the path would be chosen by the type and not by the test.
        s->velocity = s->frameVelocity = D3DXVECTOR4(0, 0, -0.05f, 1);
        // Frames whose hit checks struck the enemy (-1: the parry's own).
        std::vector<int> hits;
        // The parry's own frame already ran the hit checks, so a strike from it is noted as -1,
        // one before loop frame 0.
        if (s->ReflectAttack().hit.load() != 0)
            hits.push_back(-1);
        for (int f = 0; f < 160 && s->step < et0002::kStepEnd; ++f) {
            Step(*s);
            // The word has to read as struck for one frame per strike only, or the second entry
            // would follow the first by 1 instead of 100 or more.
            if (s->ReflectAttack().hit.load() != 0)
                hits.push_back(f);
        }
        ASSERT_FALSE(hits.empty());
        if (type == 0) {
            EXPECT_GE(s->step, et0002::kStepEnd) << "an ordinary shot ends on the enemy";
            EXPECT_EQ(hits.size(), 1u);
        } else {
            EXPECT_EQ(s->step, et0002::kStepReflected) << "still flying";
        }
        if (type == 37) {
            // In contact all the way: struck again once re-armed.
            ASSERT_GE(hits.size(), 2u);
            EXPECT_GE(hits[1] - hits[0], 100);
            EXPECT_LE(hits[1] - hits[0], 102);
        }
        // The body is local to this pass of the loop, so it must leave the list before it is
        // destroyed.
        DmgWkList::Remove(&body);
        body.active = 0;
        enemy->Retire();
        s->Retire();
        AtHitList::Clear();
    }
}

TEST_F(ShotTest, TheDamageIntakeByTypeAndAttack)
{
    ASSERT_NE(Player(At(0, 1, 20)), nullptr);
    // Type 17 shows both ends of wearing down: a power of 10 leaves it between 1 and 49, one of
    // 200 brings it to 0 and ends it. Types 40 and 44 take the same blow and differ only in what 0
    // means for them.
    struct Case {
        const char* what;
        int type, attackType, power;
        int hp, step; // hp -1: worn down, above 0
    };
    const Case cases[] = {
        {"a weak attack never brings a shot down", 0, 5, 100, 1, et0002::kStepFlight},
        {"a strong one deflects it", 0, 100, 100, 0, et0002::kStepReflect},
        {"type 17 is worn down by any attack", 17, 5, 10, -1, et0002::kStepFlight},
        {"type 17 at 0 ends", 17, 5, 200, 0, et0002::kStepEnd},
        {"type 40 at 0 flies on", 40, 100, 100, 0, et0002::kStepFlight},
        {"type 44 at 0 ends", 44, 100, 100, 0, et0002::kStepEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.1f, 0), c.type);
        ASSERT_NE(s, nullptr);
        if (s->hp == 0)
            s->hp = 1; // type 40 has no hit points of its own
        // No frame has run since Start, so the flight step is set by hand; the intake is then
        // judged from the flight state in each case.
        s->step = et0002::kStepFlight;
        cDmgWk* d = s->DamageVolume();
        ASSERT_NE(d, nullptr);
        // Fills in the shot's own damage volume the way a hit would, then calls the intake
        // directly, so no attack has to travel and meet it.
        d->attackType = c.attackType;
        d->power = c.power;
        d->hitDirection = D3DXVECTOR4(0, 0, -1, 0);
        d->attacker = &player->hitOwner;
        // The answer is 1 even for the weak attack that leaves the hit points and the step alone.
        EXPECT_EQ(s->OnDamaged(*d), 1);
        if (c.hp < 0) {
            EXPECT_GT(s->hp, 0);
            EXPECT_LT(s->hp, 50);
        } else {
            EXPECT_EQ(s->hp, c.hp);
        }
        EXPECT_EQ(s->step, c.step);
        EXPECT_GE(s->hitStopLength, 0.0f);
        if (c.step == et0002::kStepReflect) {
            // Deflected from 0.1 to 0.2 a frame, against the 1.5 times of a parry.
            EXPECT_NEAR(Length(s->velocity), 0.2f, 1e-3f) << "twice as fast";
        }
        if (c.type == 40) {
            // The hit stop is cleared first, so the frames that follow are not held up by the blow
            // just taken.
            s->hitStopLength = 0.0f;
            s->PreUpdate();
            EXPECT_EQ(s->hp, 0) << "can no longer be struck";
            Step(*s);
            EXPECT_EQ(s->step, et0002::kStepFlight);
        }
        s->Retire();
    }
}

TEST_F(ShotTest, AShotWhoseBankWentRetiresAtOnceLoggedOncePerOwner)
{
    // The log line comes once per owner for as long as the reports are kept, so an earlier test
    // could have used it up.
    et0002::ResetBankReports();
    // Opened before the first Step, so the message falls within the capture.
    Hw::cDebugCapture log;
    et0002* a = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.1f, 0), 45); // em0090: no bank
    // A second shot of the same owner: it must retire like the first but add no line.
    et0002* b = Shot(At(0, 1, 1), D3DXVECTOR4(0, 0, 0.1f, 0), 45);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    Step(*a);
    Step(*b);
    EXPECT_TRUE(a->IsRetired());
    EXPECT_TRUE(b->IsRetired());
    const std::string& text = log.Text();
    const std::string line = "effect bank 0x20090 gone";
    const std::size_t first = text.find(line);
    EXPECT_NE(first, std::string::npos);
    // Searches on from just past the first match, so a second line about the same owner would be
    // found.
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "once";
    // A type above 45 depends on no bank and flies.
    et0002* c = Shot(At(0, 1, 2), D3DXVECTOR4(0, 0, 0.1f, 0), 99);
    ASSERT_NE(c, nullptr);
    Step(*c);
    EXPECT_FALSE(c->IsRetired());
    EXPECT_EQ(c->step, et0002::kStepFlight);
    c->Retire();
}

// A shot is never drawn: it holds the placeholder's bones and no meshes or
// textures, and a placeholder that does not read makes no shot.
TEST_F(ShotTest, AShotTakesThePlaceholderSkeletonAlone)
{
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.1f, 0), 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetMeshCount(), 0);
    EXPECT_EQ(s->GetMeshList(), nullptr);
    EXPECT_EQ(s->GetTextureBankData(), nullptr);
    // The three bones of the model SetUp put into the pack, which shows that the skeleton really
    // came from there.
    EXPECT_EQ(s->GetBoneCount(), 3) << "the placeholder's bones";
    EXPECT_EQ(s->IsReleased(), 0);
    Step(*s);
    EXPECT_EQ(s->step, et0002::kStepFlight);
    EXPECT_GT(s->Position().z, 0.0f) << "it flies";
    s->Retire();

    // The registry goes before the bytes in core are replaced, and a fresh one takes a pack with
    // the same names. Only the model is junk and the textures are good, so the refusal comes from
    // the model.
    FileRegistry::Destroy();
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    const fixtures::Bytes junk(64, 0xA5);
    core = fixtures::BuildDat(
        {{"et0000.wmb", "wmb", junk, false}, {"et0000.wtb", "wtb", cCoreFixture::bank.bytes, false}});
    ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    EXPECT_EQ(Make<et0002>(et0002::kId), nullptr);
}

TEST_F(ShotTest, WithoutThePlaceholderModelNoShotIsMade)
{
    // Empties the registry that SetUp filled, so the placeholder is not found at all, unlike the
    // test above where it is there but does not read.
    FileRegistry::Destroy();
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    EXPECT_EQ(Make<et0002>(et0002::kId), nullptr);
    // Without a player nothing homes, steers or is reflected by the player.
    RegisterCore({"et0000"});
    // Type 17 with no speed is the hardest case for the angles, as there is no direction to take
    // them from.
    et0002* s = Shot(At(0, 1, 0), D3DXVECTOR4(0, 0, 0, 0), 17);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Angles().x, 0.0f) << "zero velocity: pitch 0";
    EXPECT_FLOAT_EQ(s->Angles().y, 0.0f);
    // A delay of 0 lets homing act from the first frame, so it is the missing player and not the
    // delay that keeps the shot still for these 80 frames.
    s->SetHoming(0.0f, 0.5f, 10.0f);
    for (int f = 0; f < 80; ++f)
        Step(*s);
    EXPECT_FLOAT_EQ(Length(s->Position() - At(0, 1, 0)), 0.0f);
    s->Retire();
}

} // namespace
