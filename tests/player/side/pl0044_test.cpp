// The gunner on a pack of our writer: the placement table (parameter 3:
// the apparition, no aura, the 0x21000 target), the route's end within 1.5
// and the shooting that follows (only the hand guns ever armed or firing),
// the recoil's angles on the bones, the fall with no gravity, the
// apparition's fade, the finisher seat of the gm0180 family and room
// 0x110's partner calls.

#include "gimmick/GunnerFinisher.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/cObjList.h"
#include "player/Pl0044Partner.h"
#include "player/side/GunnerPack.h"
#include "player/side/SummonedBodies.h"
#include "player/side/pl0044/pl0044.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using gunner_test::GunnerPack;
using gunner_test::kGunnerFrames;

// Objects are built by hand from one pack in memory, without the manager's own spawning. Those
// that a target search must find also go into the manager's main list, and the fixture has to take
// them out again.
struct GunnerTest : ::testing::Test {
    body_test::cBodyWorld w;
    // The registry receives a raw pointer to these bytes, so they are a member and outlast each
    // test body.
    fixtures::Bytes pack = GunnerPack();
    std::vector<cObjListBase::cNode*> listed;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0044.dat"), 1);
    }
    void TearDown() override
    {
        // The lists belong to the manager and are changed under its lock. TearDown runs before the
        // fixture's members are destroyed, so no entry is left behind pointing at a dead object.
        HwLockGuard hold(ObjManager::Lock());
        for (cObjListBase::cNode* n : listed)
            ObjManager::WorkerList(kObjListMain).Unlink(n);
    }
    // The id, the parameter and the build context are filled in before Init, which needs them to
    // set the object up. A return of 0 means failure, and the object is destroyed here because
    // w.made does not hold it yet. Children come only after a successful Init.
    pl0044* Make(std::uint32_t parameter)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), pl0044::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = pl0044::kId;
        o->spawnWordA = parameter;
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        w.made.push_back(o);
        o->CreateChildren();
        auto* g = dynamic_cast<pl0044*>(o);
        g->timeScale = 1.0f;
        g->motion.SetSpeed(1.0f);
        return g;
    }
    // A live object of the id in the manager's main list.
    cGameObj* Listed(std::uint32_t id, const D3DXVECTOR4& at)
    {
        // The body is made under the gunner's id and then relabelled, so that a search for the
        // wanted id finds it without a pack of its own.
        auto* o = w.MakeBare<cGameObj>(pl0044::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->hp = 10;
        o->Position() = at;
        HwLockGuard hold(ObjManager::Lock());
        listed.push_back(ObjManager::WorkerList(kObjListMain).Insert(o, false));
        return o;
    }
};

TEST(GunnerRules, TheRouteRecoilAndFallTables)
{
    ASSERT_NE(pl0044::Route(1), nullptr);
    ASSERT_NE(pl0044::Route(2), nullptr);
    EXPECT_EQ(pl0044::Route(0), nullptr);
    EXPECT_EQ(pl0044::Route(3), nullptr);
    // The last point is left out, since the rows part there; the two checks below look at each
    // row's own end.
    for (int i = 0; i + 1 < pl0044::kRoutePoints; ++i)
        EXPECT_FLOAT_EQ(pl0044::Route(1)[i].x, pl0044::Route(2)[i].x) << "the rows share point " << i;
    EXPECT_FLOAT_EQ(pl0044::Route(1)[pl0044::kRoutePoints - 1].x, -180.0f);
    EXPECT_FLOAT_EQ(pl0044::Route(2)[pl0044::kRoutePoints - 1].z, 33.1f);

    // The index is the recoil step. Only steps 3, 4 and 5 turn anything, with the largest angle in
    // the middle.
    const float angles[] = {0.0f, 0.0f, 0.0f, 0.12217305f, 0.2617994f, 0.12217305f, 0.0f};
    for (int s = 0; s <= 6; ++s)
        EXPECT_FLOAT_EQ(pl0044::RecoilAngle(s), angles[s]) << s;

    struct cKind {
        int kind, type;
    };
    for (const cKind& k : {cKind{1, 16}, cKind{2, 24}, cKind{3, 36}, cKind{4, 23}, cKind{5, 35}, cKind{6, 37},
                           cKind{0, 11}, cKind{7, 11}, cKind{-1, 11}})
        EXPECT_EQ(pl0044::AttackTypeOf(k.kind), k.type) << k.kind;
}

TEST_F(GunnerTest, ThePlacementParameterChoosesTheActionAndParameter3HasNoAuraAndTargets0x21000)
{
    struct cCase {
        std::uint32_t parameter;
        std::int32_t action, variant, aura;
    };
    // The last row shows that an unknown parameter, here all bits set, starts like 0.
    for (const cCase& k : {cCase{0, pl0044::kIdle, 0, 1}, cCase{1, pl0044::kWalk, 1, 1}, cCase{2, pl0044::kWalk, 2, 1},
                           cCase{3, pl0044::kApparition, 0, 0}, cCase{0xffffffffu, pl0044::kIdle, 0, 1}}) {
        SCOPED_TRACE(k.parameter);
        pl0044* g = Make(k.parameter);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->action, k.action);
        EXPECT_EQ(g->variant, k.variant);
        EXPECT_EQ(g->auraOn, k.aura);
        EXPECT_EQ(g->hp, 1);
        g->PostUpdate();
        EXPECT_EQ(g->auraOn, k.aura) << "the post step starts no aura of its own";
    }
    // This one is nearer, 1 unit against 5, but has the other id, so the pick below must go by id
    // and not by distance. The squared gap is 5 * 5 = 25.
    cGameObj* other = Listed(pl0044::kVariant1Target, D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    cGameObj* wanted = Listed(pl0044::kParameter3Target, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    ASSERT_NE(wanted, nullptr);
    ASSERT_NE(other, nullptr);
    pl0044* g = Make(3);
    ASSERT_NE(g, nullptr);
    g->TrackTarget();
    EXPECT_EQ(g->Target(), wanted);
    EXPECT_NEAR(g->targetGapSq, 25.0f, 1e-4f);
    wanted->hp = 0;
    // The target loses its hit points and its active state together, so the test does not say
    // which of the two would be enough alone.
    wanted->Deactivate();
    g->TrackTarget();
    EXPECT_EQ(g->Target(), nullptr) << "an inactive target without hit points is dropped";
    wanted->hp = 10;
    wanted->Activate();
    g->TrackTarget();
    EXPECT_EQ(g->Target(), wanted) << "searched again without one";
    wanted->Retire();
    g->TrackTarget();
    EXPECT_EQ(g->Target(), nullptr) << "a retired target reads as none";
}

TEST_F(GunnerTest, TheWalkEndsWithinOneAndAHalfOfTheLastPointAndOnlyTheHandGunsFire)
{
    pl0044* g = Make(1);
    ASSERT_NE(g, nullptr);
    const D3DXVECTOR4* route = pl0044::Route(1);
    for (int i = 0; i < pl0044::kRoutePoints; ++i) {
        SCOPED_TRACE(i);
        // 1.6 short of the point: still walking toward it.
        g->Position() = D3DXVECTOR4(route[i].x + 1.6f, route[i].y, route[i].z, 1.0f);
        g->Dispatch();
        EXPECT_EQ(g->action, pl0044::kWalk);
        EXPECT_EQ(g->routeIndex, i);
        EXPECT_EQ(g->walking, 1);
        g->Position() = D3DXVECTOR4(route[i].x + 1.4f, route[i].y, route[i].z, 1.0f);
        g->Dispatch();
    }
    EXPECT_EQ(g->action, pl0044::kShoot) << "past the last point the shooting starts";
    EXPECT_EQ(g->IsShooting(), 0);
    int frames = 0;
    // The frame limit keeps a gunner that never fires from hanging the test; the checks below then
    // fail.
    while (g->shotsFired < 8 && frames++ < 200)
        g->Dispatch();
    EXPECT_EQ(g->IsShooting(), 1);
    EXPECT_EQ(g->step, 3);
    EXPECT_GT(g->Gun(0).shots, 0);
    EXPECT_GT(g->Gun(1).shots, 0);
    // Guns 2 and 3 are enabled all the same; it is the missing arming that keeps them silent.
    for (int k : {2, 3}) {
        EXPECT_EQ(g->Gun(k).enabled, 1) << k;
        EXPECT_EQ(g->Gun(k).armed, 0) << k;
        EXPECT_EQ(g->Gun(k).shots, 0) << k;
    }
    EXPECT_LE(std::abs(g->Gun(0).shots - g->Gun(1).shots), 1) << "both hand guns every 10 frames";
}

TEST_F(GunnerTest, TheRecoilTurnsGunZerosBonesOneWayAndGunOnesTheOther)
{
    pl0044* g = Make(0);
    ASSERT_NE(g, nullptr);
    // The bones may have a rest rotation, so only the change from these values is compared.
    const float before[4] = {g->GetBone(9)->rotation.y, g->GetBone(10)->rotation.y, g->GetBone(15)->rotation.y,
                             g->GetBone(17)->rotation.y};
    for (int k : {0, 1}) {
        g->Gun(k).armed = 1;
        g->Gun(k).recoil = 1;
    }
    // Eight updates are more than the recoil lasts, so the last ones also show that nothing is
    // added once the counter is back at 0.
    for (int f = 0; f < 8; ++f)
        g->UpdateRecoil();
    // The angles of steps 3, 4 and 5 add up on the bones, to about 0.506. Half of it, 0.253, goes
    // to bones 9 and 15 and 0.8 of it, 0.405, to bones 10 and 17, with the sign reversed for gun
    // 1.
    const float sum = 0.12217305f + 0.2617994f + 0.12217305f;
    EXPECT_NEAR(g->GetBone(9)->rotation.y - before[0], sum * 0.5f, 1e-5f);
    EXPECT_NEAR(g->GetBone(10)->rotation.y - before[1], sum * 0.8f, 1e-5f);
    EXPECT_NEAR(g->GetBone(15)->rotation.y - before[2], -sum * 0.5f, 1e-5f);
    EXPECT_NEAR(g->GetBone(17)->rotation.y - before[3], -sum * 0.8f, 1e-5f);
    EXPECT_EQ(g->Gun(0).recoil, 0) << "the counter returns to 0 after step 5";
}

TEST_F(GunnerTest, WithNoGravityItDoesNotFallAndFallingIsScaledWithinTheClamp)
{
    pl0044* g = Make(0);
    ASSERT_NE(g, nullptr);
    struct cCase {
        float gravity, vy, expected;
    };
    // Gravity 0.01 counts as 0.0085 a frame, times a factor: 1 while rising, 0.75 at rest and at
    // most 1.2 in a fall. The first row has both speed and gravity at 0, where dividing one by the
    // other would give no finite number.
    for (const cCase& k : {cCase{0.0f, 0.0f, 0.0f}, cCase{0.0f, -0.2f, -0.2f}, cCase{0.01f, 0.1f, 0.1f - 0.0085f},
                           cCase{0.01f, -0.05f, -0.05f - 0.0085f * 1.2f}, cCase{0.01f, 0.0f, -0.0085f * 0.75f}}) {
        SCOPED_TRACE(k.vy);
        g->gravity = k.gravity;
        g->velocity = D3DXVECTOR4(0.0f, k.vy, 0.0f, 1.0f);
        g->moveSwitch = 1;
        g->ApplyVelocity();
        EXPECT_TRUE(std::isfinite(g->velocity.y));
        EXPECT_NEAR(g->velocity.y, k.expected, 1e-6f);
    }
}

TEST_F(GunnerTest, TheApparitionShowsNearThePlayerAndFadesOutUntilItIsFarAgain)
{
    ASSERT_TRUE(w.MakePlayer());
    pl0044* g = Make(3);
    ASSERT_NE(g, nullptr);
    g->visibility = 0.0f;
    // With the player 10 away it fades in and waits in step 1. At 2 it fades out and stays in step
    // 3, and at 6 it goes back to step 0, ready to appear again.
    w.p->centre = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    for (int f = 0; f < 12; ++f)
        g->Dispatch();
    EXPECT_FLOAT_EQ(g->visibility, 1.0f);
    EXPECT_EQ(g->step, 1);
    EXPECT_EQ(g->noSnap, 1);
    w.p->centre = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    for (int f = 0; f < 14; ++f)
        g->Dispatch();
    EXPECT_EQ(g->step, 3);
    EXPECT_FLOAT_EQ(g->visibility, 0.0f);
    // Called directly because Dispatch alone does not run the fade's effect on the active state in
    // this test.
    g->StepFade(false, false);
    EXPECT_EQ(g->IsActive(), 0) << "nothing of it shows";
    w.p->centre = D3DXVECTOR4(6.0f, 0.0f, 0.0f, 1.0f);
    g->Dispatch();
    EXPECT_EQ(g->step, 0);
}

TEST_F(GunnerTest, TheFinisherSeatsItOnBone8AndFiresTheHandGunsWithoutAim)
{
    pl0044* g = Make(2);
    // A second gunner serves as the seat, since the test needs an object with bones to attach to.
    pl0044* seat = Make(0);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(GunnerFinisher::Start(nullptr, g, 1), 0);
    EXPECT_EQ(GunnerFinisher::Start(seat, g, 1), 1);
    EXPECT_EQ(g->GetAttachParent(), seat);
    EXPECT_EQ(g->action, pl0044::kFinisher);
    EXPECT_EQ(g->parameter, 1);
    // Three times the pack's motion length, enough for the finisher to play through to its last
    // step.
    for (int f = 0; f < 3 * kGunnerFrames; ++f)
        g->Dispatch();
    EXPECT_EQ(g->finisher, 1);
    EXPECT_EQ(g->moveSwitch, 0);
    // The shots are summed, so either hand gun may have fired, while neither of the other two may.
    EXPECT_GT(g->Gun(0).shots + g->Gun(1).shots, 0);
    EXPECT_EQ(g->Gun(2).shots + g->Gun(3).shots, 0);
    EXPECT_EQ(g->Gun(1).hasAim, 0);
    EXPECT_EQ(g->step, 2) << "the finisher's end";
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->auraOn, 0);
}

TEST_F(GunnerTest, RoomScriptCallsStartThePoseAndReadTheShootingWord)
{
    pl0044* g = Make(2);
    ASSERT_NE(g, nullptr);
    // Clears the partner calls' state before use, so nothing from an earlier test counts here.
    Pl0044Partner::Reset();
    Pl0044Partner::StartAfterPlacing(g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, pl0044::kPose));
    // The pose puts the gunner in its place when it runs, not when it is requested, so the
    // position is read after this frame.
    g->Dispatch();
    EXPECT_FLOAT_EQ(g->Position().x, -173.0f);
    EXPECT_FLOAT_EQ(g->Position().z, 33.1f);
    EXPECT_EQ(g->noSnap, 1);
    EXPECT_EQ(Pl0044Partner::IsDone(g), 0);
    // Written on the gunner and read through the partner call, then the other way round, to show
    // that both use one word.
    g->SetShooting(1);
    EXPECT_EQ(Pl0044Partner::IsDone(g), 1) << "the report is the gunner's own word";
    Pl0044Partner::SetDone(g, 0);
    EXPECT_EQ(g->IsShooting(), 0);
    // 6 is the first action above 5, so it tests the edge of the guard.
    g->SetAction(cObj::kModeNormal, 6, 0, 0);
    g->Dispatch();
    EXPECT_EQ(g->action, pl0044::kIdle) << "above 5 runs the idle";
}

} // namespace
