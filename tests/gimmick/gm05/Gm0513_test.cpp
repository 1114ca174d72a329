// The gunship gm0513 on its pack: the attack program from the hover to the
// leave (five shots 40 frames apart after the charge, four missiles 10
// frames apart from the first four hatches, the quiet death 600 frames
// after the last hover), the damage looks by hit points and the guard
// against types 266 and 267.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/EnemyShapedPacks.h"
#include "gimmick/gm05/gm0513.h"
#include "hit/cDmgWk.h"
#include "hw/memory/HwHeap.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the gunship one Frame at a time and compares its counters before and after, so events are
// dated by the frame they fall in; other tests call single methods directly to isolate one rule.
// The fixture registers the pack, sets the player at the origin and hands out an initialised
// gunship through Gunship. The pack is a member because TearDown removes it by the pointer it was
// added with. The registry is destroyed only if this fixture created it. Tests that clear the
// player pointer or a partner call put it back before they end.
struct Gm0513Test : SmallGimmickTest {
    fixtures::Bytes pack = fixtures::Gm0513Pack();
    bool ownsRegistry = false;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0513.dat"), 1);
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The previous position is set as well, so the player does not appear to have moved on the
        // first frame.
        player.previousPosition = player.Position();
        player.UpdateMatrices();
    }
    void TearDown() override
    {
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
    }
    // Null if the make or Init fails; each test asserts on it before going on.
    gm0513* Gunship()
    {
        gm0513* g = Make<gm0513>(gm0513::kId);
        if (g == nullptr || g->Init() != 1)
            return nullptr;
        g->CreateChildren();
        return g;
    }
    // A missing mesh counts as hidden, so the check of the closed hatches also proves that those
    // meshes exist.
    static bool Shown(const gm0513& g, int mesh)
    {
        const cModelMesh* m = g.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(Gm0513Test, TheProgramFiresItsBurstAndSalvoThenLeavesSixHundredFramesAfterItsLastHover)
{
    gm0513* g = Gunship();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, 4000);
    EXPECT_FLOAT_EQ(g->Position().y, 20.0f);
    EXPECT_FLOAT_EQ(g->Position().z, -30.0f);
    std::vector<int> shots, missiles;
    int charged = -1, leaveFrom = -1, frame = 0;
    bool hatchesChecked = false;
    // Ends when the action leaves the program; the limit of 2000 stops a program that never
    // finishes, and the action check after the loop then fails.
    for (; frame < 2000 && g->action == gm0513::kProgram; ++frame) {
        // The counters only ever tell how many were fired, so the frame of each shot or missile is
        // found by comparing them around the Frame call.
        const int beforeShots = g->shotsFired, beforeMissiles = g->missilesFired;
        Frame(*g);
        if (charged < 0 && g->beam.state == 4)
            charged = frame;
        if (g->shotsFired != beforeShots)
            shots.push_back(frame);
        if (g->missilesFired != beforeMissiles)
            missiles.push_back(frame);
        // Checked once, on the frame of the fourth missile: meshes 4 to 7 are hidden by then and 8
        // to 15 still shown.
        if (!hatchesChecked && missiles.size() == 4) {
            for (int m = 4; m < 16; ++m)
                EXPECT_EQ(Shown(*g, m), m >= 8) << m;
            hatchesChecked = true;
        }
        if (leaveFrom < 0 && g->step == 11)
            leaveFrom = frame;
    }
    // Fatal on a wrong count, because the lines below index the list.
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[0] - charged, 11) << "ten frames after the charge";
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i] - shots[i - 1], 40) << i;
    ASSERT_EQ(missiles.size(), 4u);
    // The salvo may not overlap the burst: its first missile comes after the last shot.
    EXPECT_GT(missiles[0], shots.back());
    for (std::size_t i = 1; i < missiles.size(); ++i)
        EXPECT_EQ(missiles[i] - missiles[i - 1], 10) << i;
    // Without this, a run that never reached four missiles would skip the hatch checks unnoticed.
    EXPECT_TRUE(hatchesChecked);
    EXPECT_EQ(g->action, gm0513::kQuietDeath);
    ASSERT_GE(leaveFrom, 0);
    // The loop adds one to frame after its last pass, so frame - 1 is the pass in which the action
    // changed. It is counted from the first frame seen in step 11.
    EXPECT_EQ(frame - 1 - leaveFrom, 600);
    // The gap grows from 15 by about 0.2 a frame. Counting 590 of the 600 frames leaves a little
    // slack: 15 + 118 = 133.
    EXPECT_GT(g->gap, 15.0f + 0.2f * 590.0f) << "it drifts away";
}

TEST_F(Gm0513Test, DamageLooksAtAHalfAndAQuarterOfItsHitPoints)
{
    gm0513* g = Gunship();
    ASSERT_NE(g, nullptr);
    HitInfo h;
    h.type = 12;
    h.damage = 1;
    struct cCase {
        int hp, second, first;
    };
    // With 4000 hit points the limits are 2000 and 1000. The blow takes one point: 2099 changes
    // nothing, 1989 switches Looks(1), and 899 switches Looks(0) too. The cases run downwards
    // because they share one gunship.
    for (const cCase& c : {cCase{2100, 0, 0}, cCase{1990, 1, 0}, cCase{900, 1, 1}}) {
        g->hp = c.hp;
        g->OnHit(h);
        EXPECT_EQ(g->Looks(1)->GetCurrent(), c.second) << c.hp;
        EXPECT_EQ(g->Looks(0)->GetCurrent(), c.first) << c.hp;
    }
}

TEST_F(Gm0513Test, TheGuardIgnoresTypes266And267WhileItRuns)
{
    gm0513* g = Gunship();
    ASSERT_NE(g, nullptr);
    // Zeroed so that the guard alone decides whether these hits count.
    g->hitStopLength = 0.0f;
    g->guard266 = 5.0f;
    for (int type : {266, 267}) {
        g->DamageVolume(1)->SetHit(type, 1, D3DXVECTOR4(0, 0, -1, 0), D3DXVECTOR4(0, 1, 0.5f, 1));
        g->PreUpdate();
        EXPECT_EQ(g->hitsTaken, 0) << type;
    }
    // The guard is still running here, so this shows that it turns away the two types and not hits
    // in general.
    g->DamageVolume(1)->SetHit(12, 1, D3DXVECTOR4(0, 0, -1, 0), D3DXVECTOR4(0, 1, 0.5f, 1));
    g->PreUpdate();
    EXPECT_EQ(g->hitsTaken, 1);
    // With the guard run out, type 266 counts like any other. The hit stop is zeroed again because
    // a hit has just been taken.
    g->guard266 = 0.0f;
    g->hitStopLength = 0.0f;
    g->DamageVolume(0)->SetHit(266, 1, D3DXVECTOR4(0, 0, -1, 0), D3DXVECTOR4(0, 1, 0.5f, 1));
    g->PreUpdate();
    EXPECT_EQ(g->hitsTaken, 2);
}

TEST_F(Gm0513Test, ItsGroundStepLiftsItOutOfTheFloorUnderIt)
{
    // The room's floor is at -200; the player stands on it and the
    // gunship has sunk a little into it.
    player.Position() = player.centre = player.previousPosition = D3DXVECTOR4(0.0f, -200.0f, 0.0f, 1.0f);
    player.UpdateMatrices();
    gm0513* g = Gunship();
    ASSERT_NE(g, nullptr);
    // Sunk by 0.3, a small depth the ground step is expected to correct within a single frame.
    g->Position() = D3DXVECTOR4(0.0f, -200.3f, -30.0f, 1.0f);
    Frame(*g);
    EXPECT_NEAR(g->Position().y, -200.0f, 1e-3f);
    EXPECT_EQ(g->ground.grounded, 1);
    // Well above the floor nothing holds it.
    g->Position() = D3DXVECTOR4(0.0f, -190.0f, -15.0f, 1.0f);
    Frame(*g);
    // The same gunship was grounded a frame ago, so this also proves that the flag is cleared once
    // the floor is out of reach.
    EXPECT_EQ(g->ground.grounded, 0);
    EXPECT_LT(g->Position().y, -190.0f);
}

TEST_F(Gm0513Test, AShotLeavesTheMuzzleByBone34sTurnNotItsChargedScale)
{
    gm0513* g = Gunship();
    ASSERT_NE(g, nullptr);
    cModelNode* b = g->GetBone(gm0513::kMuzzleBone);
    ASSERT_NE(b, nullptr);
    // Charged full: the bone drawn 1.325 times its size.
    b->scale = D3DXVECTOR4(1.325f, 1.325f, 1.325f, 0.0f);
    // Carries the new scale into the bone's world matrix, which the expected muzzle is worked out
    // from; it has to come before the shot.
    g->UpdateMatrices();
    g->FireBeam();
    ASSERT_EQ(g->shotsFired, 1);
    // The matrix's second row is the bone's up axis, and its length is the scale. Dividing by it
    // keeps the muzzle 1.9 from the bone; using the row as it stands would put it 1.9 * 1.325,
    // about 2.52, away.
    const D3DXVECTOR3 up(b->world._21, b->world._22, b->world._23);
    const float scale = D3DXVec3Length(&up);
    // Confirms that the scale really reached the matrix; at scale 1 the checks below could not
    // tell the two offsets apart.
    ASSERT_NEAR(scale, 1.325f, 1e-4f);
    const D3DXVECTOR3 along = up * (1.9f / scale);
    EXPECT_NEAR(g->lastMuzzle.x, b->world._41 + along.x, 1e-4f);
    EXPECT_NEAR(g->lastMuzzle.y, b->world._42 + along.y, 1e-4f);
    EXPECT_NEAR(g->lastMuzzle.z, b->world._43 + along.z, 1e-4f);
}

TEST_F(Gm0513Test, NoPlayerNoShotAndNoMissile)
{
    gm0513* g = Gunship();
    ASSERT_NE(g, nullptr);
    gPlayer = nullptr;
    g->FireBeam();
    g->LaunchMissile(0);
    EXPECT_EQ(g->shotsFired, 0);
    EXPECT_EQ(g->missilesFired, 0);
    gPlayer = &player;
    // The same calls with the player back must count, which shows that the missing player was what
    // stopped them. The missile count rises even when the create fails, so it counts launches
    // tried.
    g->FireBeam();
    g->LaunchMissile(0);
    EXPECT_EQ(g->shotsFired, 1);
    EXPECT_EQ(g->missilesFired, 1) << "the create failed here: logged, nothing launched";
}

TEST_F(Gm0513Test, WithoutTheEnemysLaunchAMissileIsRetired)
{
    const auto saved = gEnemyPartnerCalls.launchHomingMissile;
    // The table is global, so the entry is saved first and put back at the end. With it empty the
    // call must return 0 and retire the missile it was handed, so that none is left without a
    // launch.
    gEnemyPartnerCalls.launchHomingMissile = nullptr;
    cObj* missile = Make<cObj>(0x200a2);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(EnemyPartnerCalls::LaunchHomingMissile(missile, D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0.5f, 0, 0),
                                                     D3DXVECTOR4(0, 0, 0, 0)),
              0);
    EXPECT_TRUE(missile->IsRetired());
    // A null missile is accepted too and gives the same 0.
    EXPECT_EQ(EnemyPartnerCalls::LaunchHomingMissile(nullptr, D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 0, 0),
                                                     D3DXVECTOR4(0, 0, 0, 0)),
              0);
    gEnemyPartnerCalls.launchHomingMissile = saved;
}

} // namespace
