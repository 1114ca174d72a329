// The cannon gm0580 on its fixture pack: the mount's limit, the belt's
// spin over five shots, the smoke past 500 damage (once), the gunner's hit
// gone with the cannon, attack type 409 destroying it from any action, the
// idle prompt and the manned cannon's release, and the removal after 120
// updates whatever the time scale.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "effectobj/EffectClassMakes.h"
#include "effectobj/et0004.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/gm05/gm0580.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/ObjClass.h"

#include <gtest/gtest.h>

namespace {

// Steps a gm0580 built from pack bytes held in memory through firing, damage, manning and removal,
// one Frame at a time. Cannon() creates it and hands it the pack before Init, and the tests then
// set its action, add damage or put an attack in the shared AtHitList ahead of the next frame. The
// fixture's gunner stands in gPlayer, and its manned pointer is how the cannon learns whether it
// is being operated.
class cGunner : public cGimmickTestPlayer {
public:
    const cObj* MannedCannon() const override { return manned; }
    const cObj* manned = nullptr;
};

struct Gm0580Test : SmallGimmickTest {
    fixtures::Bytes pack = fixtures::Gm0580Pack();
    gimmicktest::cNamedPacks core;
    cGunner gunner;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        InstallEffectClassMakes();
        core.Start();
        core.AddPlaceholder(wmb.bytes, bank.bytes);
        // Set after the base set-up, so that the gunner is the player even if that set-up installs
        // one of its own.
        gPlayer = &gunner;
    }
    void TearDown() override
    {
        // Objects are retired and given one manager update while the packs are still started;
        // stopping the packs first would leave live objects behind them.
        ObjManager::RetireAll();
        ObjManager::UpdateFrame();
        core.Stop();
        SmallGimmickTest::TearDown();
    }
    gm0580* Cannon()
    {
        auto* g = Make<gm0580>(gm0580::kId);
        if (g == nullptr)
            return nullptr;
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        // Null means either that the object was not made or that Init did not return 1, so each
        // test asserts the pointer before using it.
        return g->Init() == 1 ? g : nullptr;
    }
    static cDmgWk* Hurt(gm0580& g, int n) { return static_cast<cDmgWk*>(ObjClassMember(g, ObjMem::DmgWk, n)); }
    // An attack of the type at the point for the next frame's checks.
    void Attack(int type, const D3DXVECTOR4& at)
    {
        // The list is emptied first because the one attack object is reused, and an earlier type
        // must not stay in the checks beside the new one.
        AtHitList::Clear();
        attack.SetTypePower(type, 100, 0.0f);
        attack.SetSphere(0, &attacker.hitOwner, at, 1.0f);
        AtHitList::Add(&attack);
    }
    cGameObj attacker;
    cAtHit attack;
};

TEST_F(Gm0580Test, TheMountStopsAtSixtyDegreesAndFiveShotsSpinTheBeltToOne)
{
    gm0580* g = Cannon();
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->GetBone(2)->rotation.x, gm0580::kBarrelRest, 1e-6f) << "the carriage at rest";
    g->GetBone(1)->rotation.y = 0.5f;
    g->TurnMount(1.0f);
    // From 0.5 a turn of 1.0 would reach 1.5 radians; it is held at pi / 3, about 1.0472.
    EXPECT_FLOAT_EQ(g->GetBone(1)->rotation.y, 1.0471976f);
    g->TurnBarrel(-2.0f);
    EXPECT_FLOAT_EQ(g->GetBone(2)->rotation.x, gm0580::kBarrelLow);
    g->UpdateMatrices();
    // The third shot gives 0.6 and the fifth 1.0; the sixth would give 1.2 and shows the cap. No
    // frame runs between shots, so the spin is not run down while it builds up.
    for (int n = 1; n <= 6; ++n) {
        g->Fire();
        EXPECT_EQ(g->RecoilState, 1u);
        EXPECT_FLOAT_EQ(g->BeltSpin, std::min(0.2f * static_cast<float>(n), 1.0f)) << n;
    }
    EXPECT_EQ(g->shots, 6);
    EXPECT_EQ(ObjManager::CountById(et0004::kId, 0), 6);
    // The belt then runs the spin off, the barrel recoils and returns.
    const float z = g->GetBone(3)->translation.z;
    Frame(*g);
    EXPECT_LT(g->BeltSpin, 1.0f);
    EXPECT_LT(g->GetBone(3)->translation.z, z) << "recoiling";
    for (int f = 0; f < 200; ++f)
        Frame(*g);
    EXPECT_EQ(g->RecoilState, 0u);
    EXPECT_NEAR(g->GetBone(3)->translation.z, g->RestZ, 1e-3f);
    EXPECT_NEAR(g->BeltSpin, 0.0f, 1e-4f);
}

TEST_F(Gm0580Test, TheSmokeStartsPastFiveHundredOnce)
{
    struct Case {
        int damage;
        std::uint32_t smoking;
    };
    // 500 itself does not start the smoke, 501 does. Each case takes a new cannon, so the damage
    // does not add up from one to the next.
    for (const Case c : {Case{500, 0u}, Case{501, 1u}, Case{900, 1u}}) {
        gm0580* g = Cannon();
        ASSERT_NE(g, nullptr);
        g->AddDamageTaken(c.damage);
        EXPECT_EQ(g->DamageTaken(), c.damage);
        Frame(*g);
        EXPECT_EQ(g->Smoking, c.smoking) << c.damage;
        g->Smoking = c.smoking;
        Frame(*g);
        EXPECT_EQ(g->Smoking, c.smoking);
    }
}

TEST_F(Gm0580Test, AttackType409DestroysItFromAnyActionAndTheGunnerIsHitNoMore)
{
    for (int action = gm0580::kActionIdle; action < gm0580::kActionCount; ++action) {
        gm0580* g = Cannon();
        ASSERT_NE(g, nullptr);
        gunner.manned = g;
        g->SetAction(0, action, 0, 0);
        // No frame has run since the action was set, so the matrices are brought up to date by
        // hand before the hit queries.
        g->UpdateMatrices();
        Attack(10, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(g->CheckGunnerHit(), Hurt(*g, 1)) << "the gunner's sphere hit";
        EXPECT_EQ(g->HitQuery(), Hurt(*g, 1)) << "the player's hit query";
        Frame(*g);
        // The pass that starts in the destroyed action is left out, as there the flag need not
        // come from the attack.
        if (action != gm0580::kActionDestroyed) {
            EXPECT_EQ(g->Destroyed, 0u) << "only type 409 destroys it";
        }
        Attack(gm0580::kDestroyType, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        Frame(*g);
        AtHitList::Clear();
        EXPECT_TRUE(g->IsAction(0, gm0580::kActionDestroyed)) << action;
        EXPECT_EQ(g->Destroyed, 1u);
        EXPECT_EQ(g->hp, 0);
        EXPECT_EQ(g->IsActive(), 0);
        EXPECT_EQ(g->CheckGunnerHit(), nullptr) << "none once destroyed";
    }
    // The pointer still names the last cannon, which the teardown retires, so it is cleared first.
    gunner.manned = nullptr;
}

TEST_F(Gm0580Test, IdleItOffersThePromptMannedItWaitsForItsGunner)
{
    gm0580* g = Cannon();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(gunner.fieldOffers, 1);
    EXPECT_EQ(gunner.lastFieldAction, 404);
    g->PromptOff = 1;
    Frame(*g);
    EXPECT_EQ(gunner.fieldOffers, 1) << "no prompt while it is off";
    // The gunner has to name the cannon before the frame runs, because a manned cannon without its
    // gunner goes back to idle, as the last step shows.
    gunner.manned = g;
    g->StartManned();
    Frame(*g);
    EXPECT_TRUE(g->IsAction(0, gm0580::kActionManned));
    gunner.manned = nullptr;
    Frame(*g);
    EXPECT_TRUE(g->IsAction(0, gm0580::kActionIdle)) << "the gunner left";
}

TEST_F(Gm0580Test, RemovalTakes120UpdatesWhateverTheTimeScale)
{
    for (float scale : {1.0f, 0.5f}) {
        TimeScaleManager::SetChannelValue(1, scale);
        TimeScaleManager::RecomputeGroups();
        gm0580* g = Cannon();
        ASSERT_NE(g, nullptr);
        g->SetAction(0, gm0580::kActionRemove, 0, 0);
        int n = 0;
        // The limit of 300 ends the loop if the cannon is never retired, and leaves room for a
        // count stretched by the half time scale to show up as a wrong number.
        for (; n < 300 && g->IsRetired() == 0; ++n)
            Frame(*g);
        EXPECT_EQ(n, 121) << scale << ": the first update starts the count";
    }
    // The scale is shared by all tests, and a channel's change is followed by RecomputeGroups here
    // as above; otherwise 0.5 would carry over.
    TimeScaleManager::ResetChannelValue(1);
    TimeScaleManager::RecomputeGroups();
}

} // namespace
