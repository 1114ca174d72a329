// The carried orbs (et0015): the phases by slot, an orb without an owner
// leaves its return at once, a launch's delay holds the orb (following its
// owner) for delay - 1 frames, a strike that hit flies on at most 10
// frames before it returns, the strike sphere spares the player, and the
// player's paired moves and holds hide the orbs.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0015.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

namespace et0015_test {

// Creates orbs by slot and drives their Update and PostUpdate directly, reading the action, step,
// alpha and strike sphere after the calls. Update moves an orb through its actions and PostUpdate
// fades it. The fixture's carrier serves both as the orbs' owner, once SetOwner is called, and as
// gPlayer. The paired prop words are reached through a shared pointer, so that pointer is cleared
// around each test.
constexpr std::uint32_t kBanks[] = {1, 0x10000};
constexpr float kDegree = 3.14159265f / 180.0f;

fixtures::Bytes Floor()
{
    fixtures::ColBlockSpec spec;
    using V = D3DXVECTOR3;
    // The floor lies at y -1, below the heights at which the tests place their orbs.
    effectobj_test::Quad(spec, V(-3, -1, -3), V(3, -1, -3), V(3, -1, 3), V(-3, -1, 3), V(0, 1, 0));
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

struct Et0015Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = Floor();
    fixtures::Bytes effects = demodata::WeaponBank({92, 93, 95});
    effectobj_test::cShotWorld world;
    et0000* carrier = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, effects, kBanks, collision, 0x7e3));
        carrier = Make<et0000>(et0000::kId);
        ASSERT_NE(carrier, nullptr);
        carrier->Position() = D3DXVECTOR4(0, 0, 0, 1);
        carrier->UpdateMatrices();
        // The player is the carrier itself, so the strike sphere's second owner can be compared
        // with the carrier's hit owner.
        gPlayer = carrier;
        SetPairedPropWords(nullptr);
    }
    void TearDown() override
    {
        SetPairedPropWords(nullptr);
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    static et0015* Orb(int slot, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.variant = slot;
        spawn.position = at;
        // The slot travels as the spawn variant. The cast gives null both when creation fails and
        // when the object is of another type, so one check by the caller covers both.
        return dynamic_cast<et0015*>(ObjManager::Create(et0015::kFirstId, &spawn, -1));
    }
};

TEST_F(Et0015Test, SlotsSixToNineShareSlotZerosPhasesAndSlotFiveIsAtMinusSixty)
{
    et0015* zero = Orb(0, D3DXVECTOR4(0, 0, 0, 1));
    ASSERT_NE(zero, nullptr);
    EXPECT_NEAR(zero->orbitYaw, 72.0f * kDegree, 1e-5f);
    EXPECT_NEAR(zero->bobPhase, 0.0f, 1e-6f);
    EXPECT_EQ(zero->action, et0015::kActionRise);
    // Slots 6 to 9 are compared with the orb of slot 0 and not with numbers, so they must follow
    // it if its phases change.
    for (int slot = 6; slot <= 9; ++slot) {
        et0015* o = Orb(slot, D3DXVECTOR4(0, 0, 0, 1));
        ASSERT_NE(o, nullptr);
        EXPECT_FLOAT_EQ(o->orbitYaw, zero->orbitYaw) << "slot " << slot;
        EXPECT_FLOAT_EQ(o->bobPhase, zero->bobPhase) << "slot " << slot;
    }
    et0015* five = Orb(5, D3DXVECTOR4(0, 0, 0, 1));
    ASSERT_NE(five, nullptr);
    // Slot 5 has the same angle for orbit and bob, whereas those of slot 0 are 72 degrees apart.
    EXPECT_NEAR(five->orbitYaw, -60.0f * kDegree, 1e-5f);
    EXPECT_NEAR(five->bobPhase, -60.0f * kDegree, 1e-5f);
}

TEST_F(Et0015Test, WithoutAnOwnerAnOrbStaysPutAndLeavesItsReturnAtOnce)
{
    et0015* o = Orb(0, D3DXVECTOR4(1, 2, 3, 1));
    ASSERT_NE(o, nullptr);
    // The orb is still in its rise, but SetOwner was not called, so three updates must leave it at
    // y 2.
    for (int f = 0; f < 3; ++f)
        o->Update();
    EXPECT_FLOAT_EQ(o->Position().y, 2.0f) << "no rise without an owner";
    // The return is forced from outside; with no owner to fly to, a single Update has to end it in
    // the orbit action.
    o->SetAction(cObj::kModeNormal, et0015::kActionReturn, 0, 0);
    o->Update();
    EXPECT_EQ(o->action, et0015::kActionOrbit);
}

TEST_F(Et0015Test, ALaunchDelayHoldsTheOrbAndAStrikeThatHitReturnsWithinTenFrames)
{
    struct {
        float delay;
        int held;
    } const cases[] = {{0.0f, 0}, {1.0f, 0}, {5.0f, 4}, {10.0f, 9}};
    for (const auto& c : cases) {
        et0015* o = Orb(0, D3DXVECTOR4(0, 1, 0, 1));
        ASSERT_NE(o, nullptr);
        o->SetOwner(carrier);
        o->Launch(D3DXVECTOR4(0, 1, 50, 1), c.delay);
        EXPECT_TRUE(o->IsFlying());
        int held = 0;
        // Step 3 marks the flight itself. The limit of 20 is above the longest delay of 10, so a
        // stuck orb shows up as a wrong count.
        for (int f = 0; f < 20 && o->step < 3; ++f) {
            o->Update();
            // The step is tested after the update, so the one that starts the flight is not
            // counted: a delay of 5 holds for 4 updates and flies on the 5th. Delays 0 and 1 both
            // fly on the first.
            if (o->step < 3)
                ++held;
        }
        EXPECT_EQ(held, c.held) << "delay " << c.delay;
        EXPECT_EQ(o->StrikeVolume().secondOwner, &carrier->hitOwner) << "never the player";
        EXPECT_EQ(o->StrikeVolume().attackType, 257);
        EXPECT_EQ(o->StrikeVolume().power, 40);
    }
    et0015* o = Orb(0, D3DXVECTOR4(0, 1, 0, 1));
    ASSERT_NE(o, nullptr);
    o->SetOwner(carrier);
    o->Launch(D3DXVECTOR4(0, 1, 50, 1), 0.0f);
    // With no delay one update puts the orb in flight, so the hit written next falls within the
    // strike.
    o->Update();
    o->StrikeVolume().hitCount.store(1);
    int frames = 0;
    // The limit of 40 ends the loop if the orb does not return; the action check below then fails.
    while (o->action == et0015::kActionStrike && frames < 40) {
        o->Update();
        ++frames;
    }
    EXPECT_EQ(o->action, et0015::kActionReturn);
    EXPECT_EQ(frames, 11) << "the frame that sees the hit, then 10 more";
    EXPECT_EQ(o->onceFlag, 0) << "it stopped attacking";
}

TEST_F(Et0015Test, APairedMoveOrAHoldOnThePlayerFadesTheOrbOut)
{
    struct {
        std::int32_t paired, held;
        bool shows;
    } const cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
    for (const auto& c : cases) {
        cPairedPropWords words;
        // Either word alone hides the orb, and both together do no more than one.
        words.PairedActionActive = c.paired;
        words.heldFlag = c.held;
        SetPairedPropWords(&words);
        et0015* o = Orb(0, D3DXVECTOR4(0, 1, 0, 1));
        ASSERT_NE(o, nullptr);
        o->alpha = 0.5f;
        o->PostUpdate();
        // One PostUpdate moves alpha by 0.1 from 0.5, up to 0.6 or down to 0.4.
        EXPECT_FLOAT_EQ(o->alpha, c.shows ? 0.6f : 0.4f) << "paired " << c.paired << " held " << c.held;
        // Ten more steps go past both ends, so alpha must stop at exactly 1 or 0.
        for (int f = 0; f < 10; ++f)
            o->PostUpdate();
        EXPECT_FLOAT_EQ(o->alpha, c.shows ? 1.0f : 0.0f);
        EXPECT_EQ(o->glowOn, c.shows ? 1 : 0);
        // The words are a local of this loop, so the shared pointer is cleared before they go out
        // of scope.
        SetPairedPropWords(nullptr);
        o->Retire();
    }
}

} // namespace et0015_test
