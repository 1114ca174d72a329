// The drones' homing orb (et0006) in a closed box of +-5: it steers toward
// the player's centre and stops steering within 1.5 of it or after 120
// frames, never faster than 0.25 a frame; a wall moves it to the hit point
// and ends it with the impact effect; a victim or the end of its life
// bursts it; 60 frames later it retires.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0006.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "esp/EspInstanceList.h"
#include "esp/EspRoot.h"
#include "esp/EspManager.h"
#include "hit/ColMeshManager.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace et0006_test {

constexpr int kRoom = 0x191;
constexpr std::uint32_t kOrbBanks[] = {et0006::kBank};

// Points carry w 1 while the velocities below carry w 0, so a position plus a velocity is still a
// point.
D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

float Speed(const et0006& o)
{
    const D3DXVECTOR4& v = o.orbVelocity;
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

fixtures::Bytes OrbRoom()
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, 5.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// Starts a shot world with the box as its room and the orb's own bank loaded; each test then
// places a target, launches an orb and steps it by hand. The target must be in gPlayer before the
// launch: the orb holds on to it from then on, even when gPlayer is cleared.
struct Et0006Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = OrbRoom();
    fixtures::Bytes bank = demodata::WeaponBank({33, 38, 40});
    effectobj_test::cShotWorld world;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, bank, kOrbBanks, collision, kRoom));
    }
    // The world was started on the base fixture's heap, so it has to stop before the base is torn
    // down.
    void TearDown() override
    {
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    et0000* PlayerAt(const D3DXVECTOR4& at)
    {
        auto* p = Make<et0000>(et0000::kId);
        if (p == nullptr)
            return nullptr;
        p->Position() = p->centre = at;
        p->UpdateMatrices();
        gPlayer = p;
        return p;
    }
    et0006* Launch(const D3DXVECTOR4& from, const D3DXVECTOR4& velocity)
    {
        auto* o = Make<et0006>(et0006::kId);
        if (o != nullptr)
            o->Launch(from, velocity, 0);
        return o;
    }
    // The hit checks come after the three phases, so a victim found in one step is acted on in the
    // next step's update.
    static void Step(et0006& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
        RunHitChecks();
        HitPhaseMain();
    }
};

TEST_F(Et0006Test, ItSteersAtThePlayerUntilCloseThenFliesOnStraightNeverAboveTheLimit)
{
    ASSERT_NE(PlayerAt(At(3.0f, 0, 0)), nullptr);
    et0006* o = Launch(At(-3.0f, 0, 0), D3DXVECTOR4(0, 0.02f, 0, 0));
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->Angles().x, -1.5708f, 1e-3f) << "the pitch of a velocity straight up";
    int close = -1;
    // Player and orb start 6 units apart and homing ends within 1.5, so at least 4.5 units must be
    // flown: 18 frames or more at 0.25 a frame. If the orb leaves its flight first, the loop stops
    // with close still -1 and the assert below fails.
    for (int f = 1; f <= 200 && close < 0 && o->action == et0006::kActFlight; ++f) {
        Step(*o);
        EXPECT_LE(Speed(*o), et0006::kMaxSpeed + 1e-5f) << f;
        if (o->homing == 0)
            close = f;
    }
    ASSERT_GT(close, 0);
    // The time limit would also clear homing, so only a frame before 120 shows that the distance
    // did it.
    EXPECT_LT(close, 120) << "within 1.5 of the player before the homing time ran out";
    const D3DXVECTOR4 heading = o->Position() - o->referencePoint;
    Step(*o);
    const D3DXVECTOR4 next = o->Position() - o->referencePoint;
    // Cosine of the angle between the moves of two successive steps; above 0.999 they differ by
    // less than about 2.6 degrees.
    const float cosine = (heading.x * next.x + heading.y * next.y + heading.z * next.z) /
                         (std::sqrt(heading.x * heading.x + heading.y * heading.y + heading.z * heading.z) *
                          std::sqrt(next.x * next.x + next.y * next.y + next.z * next.z));
    EXPECT_GT(cosine, 0.999f) << "along its own line once it stopped homing";
}

TEST_F(Et0006Test, AWallMovesItToTheHitPointAndItRetiresSixtyFramesLater)
{
    // No player is placed, so nothing bends the path: 5 units at 0.25 a frame bring it to the wall
    // in about 20 frames, well inside the cap of 100.
    et0006* o = Launch(At(0, 0, 0), D3DXVECTOR4(0.25f, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    int wall = -1;
    for (int f = 1; f <= 100 && wall < 0; ++f) {
        Step(*o);
        if (o->action == et0006::kActWall)
            wall = f;
    }
    ASSERT_GT(wall, 0);
    EXPECT_NEAR(o->Position().x, 5.0f, 0.3f) << "at the wall it met";
    Step(*o);
    // The impact shows on the wall, not where the orb moved on to.
    bool impact = false;
    const EspCore& list = EspManager::Instances();
    for (const EspInstanceList::Node* e = list.First(); e != nullptr && e != list.End(); e = e->next)
        if (auto* root = dynamic_cast<const EspRoot*>(e->instance);
            root != nullptr && root->IsAlive() && root->effectNumber == 40) {
            impact = true;
            // Much tighter than the 0.3 allowed for the orb itself, which is more than a whole
            // step of 0.25, so an effect placed a step away from the wall fails here.
            EXPECT_NEAR(root->callMatrix._41, 5.0f, 0.02f);
        }
    EXPECT_TRUE(impact);
    int gone = -1;
    for (int f = 1; f <= 100 && gone < 0; ++f) {
        Step(*o);
        if (o->IsRetired())
            gone = f;
    }
    // Counting starts after the extra step that let the impact be looked up; the margin accepts 59
    // to 63.
    EXPECT_NEAR(gone, 61, 2);
}

TEST_F(Et0006Test, AVictimOrTheEndOfItsLifeBurstsIt)
{
    et0006* hit = Launch(At(0, 0, 0), D3DXVECTOR4(0, 0, 0.01f, 0));
    ASSERT_NE(hit, nullptr);
    Step(*hit);
    // Stands in for a victim: the flag is written straight into the orb's volume, so no enemy body
    // is needed. At 0.01 a frame the orb stays near the centre, and no wall can end it first.
    hit->AttackVolume()->hit.store(1);
    // The phases are called one by one because the volume must be looked at between the update
    // that bursts the orb and the hit checks that close the frame.
    hit->PreUpdate();
    hit->Update();
    EXPECT_EQ(hit->action, et0006::kActBurst);
    EXPECT_NE(hit->AttackVolume()->listed, 0) << "still armed in the frame it bursts";
    hit->PostUpdate();
    RunHitChecks();
    HitPhaseMain();
    // Far outside the box nothing is met: the life runs out in open air.
    et0006* o = Launch(At(1000.0f, 0, 0), D3DXVECTOR4(0.18f, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    int burst = -1;
    // At 0.18 a frame the orb covers about 65 units in its 360 frames, always moving away from the
    // box.
    for (int f = 1; f <= 400 && burst < 0; ++f) {
        Step(*o);
        if (o->action != et0006::kActFlight)
            burst = f;
    }
    EXPECT_EQ(o->action, et0006::kActBurst);
    EXPECT_NEAR(burst, 360, 1);
}

TEST_F(Et0006Test, OnceItsTargetIsGoneItFliesStraightOn)
{
    // An optional lets the test destroy the target at a chosen moment, while the orb still refers
    // to it.
    std::optional<cGameObj> target;
    target.emplace();
    gPlayer = &*target;
    // A target without bones is aimed at at the origin.
    et0006* o = Launch(At(0, 0, 4), D3DXVECTOR4(0.1f, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    gPlayer = nullptr;
    // The orb starts 4 units from the origin and covers at most 0.75 in three frames, so it stays
    // well outside 1.5 and closeness cannot be what ends the homing.
    for (int f = 0; f < 3; ++f)
        Step(*o);
    EXPECT_EQ(o->homing, 1) << "steering while the target lives";
    target.reset();
    Step(*o);
    EXPECT_EQ(o->homing, 0);
    // Taken only after homing has stopped, since the last steering step may still have turned the
    // velocity.
    const D3DXVECTOR4 heading = o->orbVelocity;
    for (int f = 0; f < 5; ++f)
        Step(*o);
    const D3DXVECTOR4& v = o->orbVelocity;
    const float cosine = (heading.x * v.x + heading.y * v.y + heading.z * v.z) / (Speed(*o) *
        std::sqrt(heading.x * heading.x + heading.y * heading.y + heading.z * heading.z));
    EXPECT_GT(cosine, 0.9999f) << "no longer turning";
    // Without a target from the start it flies straight at once.
    et0006* lone = Launch(At(0, 1, 0), D3DXVECTOR4(0, 0, 0.1f, 0));
    ASSERT_NE(lone, nullptr);
    Step(*lone);
    EXPECT_EQ(lone->homing, 0);
}

} // namespace et0006_test
