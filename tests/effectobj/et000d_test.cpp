// The projectile et000d of em0500 and em0510 in a closed box of +-20 (or
// far outside it, in open air): the missiles' charge and hold by spawn
// parameter, variant and difficulty, the quiet end after 60 frames of
// flight, the burst on a player hit of any strength, the chaser's burst
// where its life runs out, and its hold on the player while the player's
// published grab words name it.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et000d.h"
#include "esp/EspCallEffect.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "StubPlayerView.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace et000d_test {

// Which bank a burst comes from depends on the variant: in these tests 0 and 1 use em0500's, 2 and
// 3 use em0510's. Both are registered so that either can be started.
constexpr std::uint32_t kProjectileBanks[] = {et000d::kBankEm0500, et000d::kBankEm0510};

D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

// A player whose grab words the chaser reads.
class cGrabPlayer : public cStubPlayerView {};

struct Et000dTest : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = [] {
        fixtures::ColBlockSpec spec;
        effectobj_test::AddInwardBox(spec, 20.0f);
        return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    }();
    fixtures::Bytes bank = demodata::WeaponBank({9, 10, 11, 13, 14});
    effectobj_test::cShotWorld world;
    // Read while the fixture is constructed, before a test can change the global, and written back
    // in TearDown so that later tests see the old difficulty.
    int difficulty = gGameProgress.difficulty;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, bank, kProjectileBanks, collision, 0x191));
    }
    void TearDown() override
    {
        // Cleared before the world stops, since a test may have pointed it at an object of its
        // own.
        gPlayer = nullptr;
        gGameProgress.difficulty = difficulty;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    et0000* PlayerAt(const D3DXVECTOR4& at)
    {
        auto* p = Make<et0000>(et0000::kId);
        if (p == nullptr)
            return nullptr;
        // The position and the centre are set together, then the matrices, so the player is
        // consistent without a frame of its own.
        p->Position() = p->centre = at;
        p->UpdateMatrices();
        gPlayer = p;
        return p;
    }
    static et000d* Spawn(int variant, std::uint32_t parameter, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo info;
        // Init runs before the fields are filled, so whatever it writes cannot undo the values set
        // below.
        info.Init();
        info.variant = variant;
        info.spawnWordA = parameter;
        info.position = at;
        return AsEt000d(ObjManager::Create(et000d::kId, &info, -1));
    }
    // One whole frame. The hit checks come after the object's three updates, so they work on the
    // position of this frame, and a hit has taken effect by the time Step returns.
    static void Step(et000d& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
        RunHitChecks();
        HitPhaseMain();
    }
    // Frames spent in the step, from the first frame in it.
    static int FramesIn(et000d& o, int stepOf, int cap = 400)
    {
        int n = 0;
        // Frames in earlier steps are run but not counted, and the loop ends once the object is
        // past the step or the cap is reached. A step already passed gives 0, so successive calls
        // must ask for rising steps.
        for (int f = 0; f < cap && o.step <= stepOf; ++f) {
            // Read before the frame runs, so the frame that leaves the step still counts as one
            // spent in it.
            const bool in = o.step == stepOf;
            Step(o);
            n += in ? 1 : 0;
        }
        return n;
    }
    // The last effect started was the owner's effect.
    static bool Called(std::uint32_t owner, int effect)
    {
        // The call record keeps its owner as a signed number, hence the cast of the unsigned bank
        // id.
        const EspManager::cEffectCall c = EspManager::LastEffectCall();
        return c.owner == static_cast<int>(owner) && c.effect == effect;
    }
};

TEST_F(Et000dTest, TheMissilesChargeAndHoldByParameterVariantAndDifficulty)
{
    ASSERT_NE(PlayerAt(At(0, 0, 10)), nullptr);
    struct cCase {
        int variant;
        std::uint32_t parameter;
        int difficulty;
        int charge;
        int hold;
    };
    // The charges fit 60 plus 10 for each unit of the parameter, less 15 for variant 2: parameter
    // 2 gives 80, or 65 for variant 2. The hold is 30 in the rows of difficulty 1 and 2, except
    // for variant 2, and 20 in the others. Variant 7 behaves as variant 0 does.
    const cCase cases[] = {
        {0, 2, 2, 80, 30}, {2, 2, 2, 65, 20}, {0, 0, 3, 60, 20},
        {0, 1, 4, 70, 20}, {2, 0, 4, 45, 20}, {7, 2, 1, 80, 30},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " parameter " << c.parameter << " difficulty "
                                        << c.difficulty);
        // Set before the spawn, so the missile meets this difficulty whether it is read at
        // creation or later.
        gGameProgress.difficulty = c.difficulty;
        et000d* o = Spawn(c.variant, c.parameter, At(0, 0, 0));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->action, c.variant == 2 ? et000d::kActMissileB : et000d::kActMissile);
        EXPECT_FLOAT_EQ(o->Scale().x, 2.0f);
        // This first frame stays outside the counts; the charge is measured from the second frame
        // on.
        Step(*o);
        EXPECT_EQ(FramesIn(*o, 1), c.charge);
        EXPECT_EQ(FramesIn(*o, 2), 1);
        EXPECT_EQ(FramesIn(*o, 3), c.hold);
        o->Retire();
    }
}

TEST_F(Et000dTest, AMissileThatMeetsNothingEndsQuietlyAfterSixtyFramesOfFlight)
{
    // At x = 1000 the missile is outside the +-20 box, so no wall can end its flight early.
    et000d* o = Spawn(0, 0, At(1000, 0, 0));
    ASSERT_NE(o, nullptr);
    // The action is tested too, so a missile that ends before its flight leaves the loop and fails
    // the check below.
    while (o->step < 5 && o->action == et000d::kActMissile)
        Step(*o);
    ASSERT_EQ(o->step, 5);
    const D3DXVECTOR4 from = o->Position();
    int flight = 0;
    while (o->action == et000d::kActMissile && flight < 100) {
        Step(*o);
        ++flight;
    }
    EXPECT_EQ(o->action, et000d::kActQuiet);
    EXPECT_EQ(flight, 60);
    // The tolerance of 1.1 lets the distance differ by one frame's movement of one unit.
    EXPECT_NEAR(o->Position().z - from.z, 60.0f, 1.1f) << "a unit a frame straight ahead";
    // Counted from the start of the quiet end, so a burst effect played at any point until the
    // object retires would show.
    const int calls = EspManager::EffectCallCount();
    int frames = 0;
    while (!o->IsRetired() && frames < 200) {
        Step(*o);
        ++frames;
    }
    EXPECT_EQ(EspManager::EffectCallCount(), calls) << "no burst effect";
    EXPECT_NEAR(frames, 121, 1);
}

TEST_F(Et000dTest, AMissileBurstsAtTheWallItMeets)
{
    // From the centre of the box the wall ahead is 20 units away along z, which is where the
    // missile has to be placed.
    et000d* o = Spawn(2, 0, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    for (int f = 0; f < 300 && o->action == et000d::kActMissileB; ++f)
        Step(*o);
    EXPECT_EQ(o->action, et000d::kActBurst);
    EXPECT_NEAR(o->Position().z, 20.0f, 0.05f) << "placed at the wall";
    // The burst effect is looked for one frame after the action changed.
    Step(*o);
    EXPECT_TRUE(Called(et000d::kBankEm0510, 11)) << "em0510's burst at its matrix";
}

TEST_F(Et000dTest, APlayerHitOfAnyStrengthDestroysIt)
{
    et0000* player = PlayerAt(At(0, 0, 15));
    ASSERT_NE(player, nullptr);
    // The two strengths lie far apart and both must take the single hit point: the damage does not
    // scale with the power of the strike.
    for (int power : {1, 400}) {
        for (int variant : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "power " << power << " variant " << variant);
            et000d* o = Spawn(variant, 5, At(0, 0, 0));
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->hp, 1);
            // The strike comes after kHitStopFrames + 1 frames, with the object already running
            // and its hp still to be lost.
            for (int f = 0; f <= et000d::kHitStopFrames; ++f)
                Step(*o);
            cAtHit strike;
            strike.SetTypePower(10, power, 0.0f);
            // The sphere belongs to the player and is centred on the object, so the overlap is
            // certain and what is tested is the reaction to it.
            strike.SetSphere(1, &player->hitOwner, o->Position(), 1.0f);
            Step(*o);
            EXPECT_EQ(o->hp, 0);
            EXPECT_EQ(o->action, et000d::kActBurst);
            EXPECT_EQ(o->hitType, 10);
            EXPECT_TRUE(Called(et000d::kBankEm0500, variant == 1 ? 14 : 11));
            // The strike is a local, so its volume and the attack list are emptied before it goes
            // out of scope; the next turn then starts without this hit.
            strike.Reset();
            AtHitList::Clear();
            o->Retire();
        }
    }
}

TEST_F(Et000dTest, AChaserBurstsWhereItsLifeRunsOut)
{
    for (int variant : {1, 3}) {
        SCOPED_TRACE(variant);
        et000d* o = Spawn(variant, 0, At(1000, 0, 0));
        ASSERT_NE(o, nullptr);
        int frames = 0;
        // For the two chasers the action has the same number as the variant, so leaving that
        // action marks the end of the chase.
        while (o->action == variant && frames < 400) {
            Step(*o);
            ++frames;
        }
        EXPECT_EQ(o->action, et000d::kActBurst);
        EXPECT_NEAR(frames, variant == 1 ? 301 : 181, 1) << "its life, from its first frame";
        // Copied before the burst's first frame, to show that starting the effect does not move
        // the object sideways.
        const D3DXVECTOR4 at = o->Position();
        Step(*o);
        EXPECT_TRUE(Called(variant == 1 ? et000d::kBankEm0500 : et000d::kBankEm0510, 14));
        EXPECT_FLOAT_EQ(o->Position().x, at.x) << "where it is";
        EXPECT_GT(o->Position().z, 1.0f) << "it crawled on its spurts";
        o->Retire();
    }
}

TEST_F(Et000dTest, AChaserClingsWhileThePlayersGrabWordsNameItThenBursts)
{
    cGrabPlayer player;
    player.Position() = At(0, 0, 8);
    player.UpdateMatrices();
    gPlayer = &player;
    et000d* o = Spawn(1, 0, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    Step(*o);
    Step(*o);
    EXPECT_EQ(o->step, 1);
    // A grab that names another serial must leave the chaser in its chase.
    player.grabbedBy.Store(o->serial + 1);
    Step(*o);
    EXPECT_EQ(o->step, 1) << "another object's grab";
    player.grabbedBy.Store(o->serial);
    // Holding on takes both words: grabbedBy naming this object and a grabState that is not 0.
    player.grabState.Store(1);
    Step(*o);
    EXPECT_EQ(o->step, 3);
    EXPECT_FLOAT_EQ(o->Position().z, 0.0f) << "placed on the player's bone";
    for (int f = 0; f < 20; ++f)
        Step(*o);
    EXPECT_EQ(o->action, et000d::kActChaser) << "held while the grab lasts";
    // Clearing the state is enough to end the hold, even though grabbedBy still names the chaser.
    player.grabState.Store(0);
    Step(*o);
    EXPECT_EQ(o->action, et000d::kActBurst);
    o->Retire();
    // The player lives on this test's stack, so the global is cleared and the objects are retired
    // before it goes.
    gPlayer = nullptr;
    ObjManager::RetireAll();
}

} // namespace et000d_test
