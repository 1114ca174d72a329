// em0603: a part's loss and its stage effects and meshes, one part hit a
// frame, the supports that make parts float, the dead-part answers, the
// point toward a place, the nearest live part and the lock-on part, the
// carry on the first update only, the sum and the defeat.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0603.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/EnemyPartnerCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using em0600test::cEm0600World;

struct Em0603Test : ::testing::Test {
    cEm0600World world;
    em0603* body = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0603Pack(), "em0603.dat"));
        body = AsEm0603(world.Make(em0603::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(body, nullptr);
        body->UpdateMatrices();
    }
    D3DXVECTOR4 PartAt(int part)
    {
        const cModelNode* b = body->GetBone(part + 1);
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    }
    static void ExpectNear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }
};

// Each live part's collision group is on, a broken part's off; the frame
// after a break (and after a part comes back) only that group changes.
TEST_F(Em0603Test, TheCollisionGroupsFollowTheLiveParts)
{
    // The collision its Init takes from its own pack (this world's maker
    // binds no pack to the objects it makes).
    fixtures::Bytes pack = demodata::Em0603Pack(true);
    body->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    body->collisionMesh = body->CreateCollisionFromPack(0, -1, 1);
    body->ownPack.Set(nullptr, 0);
    ASSERT_NE(body->collisionMesh, nullptr);
    // Off before the first frame: the first frame sets every one.
    body->collisionMesh->ClearAttrBitsChain();
    const auto expectGroups = [&](std::uint32_t live, const char* when) {
        for (int i = 0; i < em0603::kParts; ++i)
            EXPECT_EQ(body->collisionMesh->IsGroupEnabled(i) != 0, (live >> i & 1u) != 0) << when << " " << i;
    };
    body->Update();
    expectGroups(0xffffu, "first frame");
    body->DamagePart(5000, 3, 0);
    body->DamagePart(5000, 12, 0);
    body->Update();
    expectGroups(0xffffu & ~(1u << 3) & ~(1u << 12), "two broken");
    body->partHp[3] = 100;
    body->Update();
    expectGroups(0xffffu & ~(1u << 12), "one back");
    // The collision goes with its retired owner, as a frame's prune does.
    body->Retire();
    ColMeshManager::Prune();
}

TEST_F(Em0603Test, APartLosesItsHitPointsInStagesWithAnEffectForEachCrossing)
{
    EXPECT_EQ(body->hp, em0603::kStartHp);
    body->DamagePart(600, 3, 0);
    EXPECT_EQ(body->partHp[3], 900);
    EXPECT_EQ(body->stageEffects, 1);
    body->PostUpdate();
    EXPECT_EQ(body->PartGroup(3), 1);
    body->DamagePart(500, 3, 0);
    EXPECT_EQ(body->partHp[3], 400);
    EXPECT_EQ(body->stageEffects, 2);
    body->PostUpdate();
    EXPECT_EQ(body->PartGroup(3), 2);

    // One blow across both thresholds: two effects.
    body->partHp[5] = 1200;
    body->DamagePart(900, 5, 0);
    EXPECT_EQ(body->partHp[5], 300);
    EXPECT_EQ(body->stageEffects, 4);

    // Broken: no mesh group, effect 2 once; keep alive and the flags.
    body->DamagePart(5000, 3, 0);
    EXPECT_EQ(body->partHp[3], 0);
    EXPECT_EQ(body->brokenEffects, 1);
    body->PostUpdate();
    EXPECT_EQ(body->PartGroup(3), cMeshCtrl::kNoGroup);
    body->DamagePart(5000, 7, 1);
    EXPECT_EQ(body->partHp[7], 1);
    body->damageFree[2] = 1;
    body->DamagePart(5000, 8, 0);
    EXPECT_EQ(body->partHp[8], em0603::kPartHp);
    body->damageFree[2] = 0;
    body->damageFree[1] = 1;
    body->DamagePart(5000, 8, 0);
    EXPECT_EQ(body->partHp[8], 1);
    // Outside the parts: nothing.
    body->DamagePart(100, 16, 0);
    body->DamagePart(100, -1, 0);
    body->Update();
    EXPECT_EQ(body->hp, em0603::kStartHp - 1500 - 1200 - 1499 - 1499);
}

TEST_F(Em0603Test, TwoPartsHitInOneFrameOnlyTheLowerNumberedLoses)
{
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
    // Between parts 0 and 1 (kEm0603PartStep apart), reaching both.
    const D3DXVECTOR4 a = PartAt(0), b = PartAt(1);
    const D3DXVECTOR4 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f);
    for (int p = 0; p < em0603::kParts; ++p)
        cEm0600World::CentreOf(*body->PartVolume(p));
    world.attack.Reset();
    world.attack.SetTypePower(11, 200, 0.0f);
    world.attack.SetSphere(1, &player->hitOwner, mid, demodata::kEm0603PartStep * 0.5f + 1.0f);
    world.attack.UpdateWorld();
    body->PreUpdate();
    world.attack.Reset();
    EXPECT_EQ(body->partHits, 1);
    EXPECT_LT(body->partHp[0], em0603::kPartHp);
    EXPECT_EQ(body->partHp[1], em0603::kPartHp);
    EXPECT_EQ(body->lastCue, em0603::kCueOther);
    for (int p = 2; p < em0603::kParts; ++p)
        EXPECT_EQ(body->partHp[p], em0603::kPartHp) << p;
}

TEST_F(Em0603Test, BrokenSupportsMakePartsFloat)
{
    struct cCase {
        std::vector<int> broken;
        std::vector<int> loose;
    };
    const cCase cases[] = {{{4}, {6, 8, 10, 12, 14}},
                           {{0, 2, 3, 5, 6}, {1, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                           {{0, 4}, {2, 6, 8, 10, 12, 14}},
                           {{}, {}}};
    for (const cCase& c : cases) {
        for (int& h : body->partHp)
            h = em0603::kPartHp;
        for (int p : c.broken)
            body->partHp[p] = 0;
        for (int p = 0; p < em0603::kParts; ++p) {
            const bool broken = std::find(c.broken.begin(), c.broken.end(), p) != c.broken.end();
            if (broken)
                continue;
            const bool loose = std::find(c.loose.begin(), c.loose.end(), p) != c.loose.end();
            EXPECT_EQ(body->IsPartLoose(p), loose ? 1 : 0) << "part " << p << " of case " << c.broken.size();
        }
    }
    EXPECT_EQ(body->IsPartLoose(-1), 0);
    EXPECT_EQ(body->IsPartLoose(16), 0);

    // A loose part's bob bone rises and falls by sin of the phase.
    for (int& h : body->partHp)
        h = em0603::kPartHp;
    body->partHp[4] = 0;
    for (int f = 0; f < 91; ++f)
        body->Update();
    EXPECT_NEAR(body->GetBone(17 + 6)->translation.y, body->bobBase[6].y + std::sin(90.0f * 0.017453292f), 1e-3f);
    EXPECT_NEAR(body->GetBone(17 + 7)->translation.y, body->bobBase[7].y, 1e-6f);
}

TEST_F(Em0603Test, TheQueriesAnswerForPartsAndPoints)
{
    EXPECT_EQ(body->IsPartDead(0), 1);
    EXPECT_EQ(body->IsPartDead(17), 1);
    EXPECT_EQ(body->IsPartDead(1), 0);
    body->partHp[0] = 0;
    EXPECT_EQ(body->IsPartDead(1), 1);

    // Straight behind, level with the centre; far ahead: the 70-degree point.
    ExpectNear(body->GetPointToward(D3DXVECTOR4(0.0f, -20.0f, -50.0f, 1.0f)), D3DXVECTOR4(0.0f, -20.0f, -20.0f, 1.0f),
               "behind");
    const float r = 1.2217305f;
    const D3DXVECTOR4 seventy(0.0f, -20.0f + 20.0f * std::cos(r), 20.0f * std::sin(r), 1.0f);
    ExpectNear(body->GetPointToward(D3DXVECTOR4(0.0f, -20.0f, 500.0f, 1.0f)), seventy, "ahead");
    ExpectNear(body->GetPointToward(D3DXVECTOR4(30.0f, 100.0f, 0.0f, 1.0f)), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), "above");
    // Moved and turned a quarter: the same answer in its frame.
    body->Position() = D3DXVECTOR4(10.0f, 5.0f, 0.0f, 1.0f);
    body->Angles().y = 3.1415927f * 0.5f;
    body->UpdateMatrices();
    ExpectNear(body->GetPointToward(D3DXVECTOR4(-40.0f, -15.0f, 0.0f, 1.0f)), D3DXVECTOR4(-10.0f, -15.0f, 0.0f, 1.0f),
               "turned");
    EXPECT_EQ(EnemyPartnerCalls::Em0603IsPartDead(*body, 1), 1);
    ExpectNear(EnemyPartnerCalls::Em0603PointToward(*body, D3DXVECTOR4(-40.0f, -15.0f, 0.0f, 1.0f)),
               D3DXVECTOR4(-10.0f, -15.0f, 0.0f, 1.0f), "through the hook");

    // Nearest live part: part 1 is dead; parts 2 and 5 stand as far from
    // its bone: the later wins the tie.
    D3DXVECTOR4 at;
    EXPECT_EQ(body->FindNearestLivePart(&at, PartAt(0)), 5);
    ExpectNear(at, PartAt(4), "part 5");
    body->partHp[4] = 0;
    EXPECT_EQ(body->FindNearestLivePart(&at, PartAt(0)), 2);
    EXPECT_EQ(at.w, 0.0f);
    for (int& h : body->partHp)
        h = 0;
    EXPECT_EQ(body->FindNearestLivePart(&at, PartAt(0)), -1);
    ExpectNear(at, body->Position(), "none");
}

TEST_F(Em0603Test, TheFrameCarriesOnceLocksTheNearestPartAndSumsTheParts)
{
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
    player->centre = PartAt(9);
    body->Update();
    EXPECT_EQ(body->carryTaken, 1);
    EXPECT_EQ(world.Count(world.Taken(*player), kPlayerCarriedByBody), 1);
    body->carryTaken = 0;
    body->Update();
    EXPECT_EQ(world.Count(world.Taken(*player), kPlayerCarriedByBody), 0);
    EXPECT_EQ(body->lockOnBone, 10);
    EXPECT_EQ(body->cameraRecord.pointSet, 1);
    body->partHp[9] = 0;
    body->Update();
    EXPECT_NE(body->lockOnBone, 10);
    EXPECT_EQ(body->defeated, 0);
    for (int& h : body->partHp)
        h = 0;
    body->Update();
    EXPECT_EQ(body->lockOnBone, 0);
    EXPECT_EQ(body->hp, 0);
    EXPECT_EQ(body->defeated, 1);
    EXPECT_EQ(body->IsDefeated(), 1);
}

TEST_F(Em0603Test, TheCollapseEndsAndAnActionOutsideTheTableIdles)
{
    body->Angles() = D3DXVECTOR4(0.3f, 1.2f, -0.4f, 1.0f);
    body->SetAction(cObj::kModeNormal, em0603::kActCollapse, 0, 0);
    body->Update();
    // Its start clears the pending angles.
    EXPECT_EQ(body->Angles().x, 0.0f);
    EXPECT_EQ(body->Angles().y, 0.0f);
    EXPECT_EQ(body->Angles().z, 0.0f);
    int frames = 0;
    while (body->collapseDone == 0 && frames < 100) {
        body->Update();
        ++frames;
    }
    EXPECT_EQ(body->collapseDone, 1);
    EXPECT_EQ(body->collapsing, 1);
    body->SetAction(cObj::kModeNormal, 5, 0, 0);
    body->Update();
    EXPECT_EQ(body->action, em0603::kActIdle);
}

} // namespace
