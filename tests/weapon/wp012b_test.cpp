// The shattering weapon wp012b: placed it lies until taken; its set piece
// falls, starts the player's slow state, scatters seven pieces, waits out
// the slow state before reassembling, glides home and offers itself; a
// piece that bounced ten times stops until the gathering; missing piece
// bones are skipped.

#include "EnemyWeaponWorld.h"

#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "weapon/WeaponPlayerHooks.h"
#include "weapon/wp012b.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Written by hooks that capture nothing, and reset in SetUp so that counts do not carry over from
// one test to the next.
int gSlowStarts = 0, gSlowKind = 0, gOffers = 0;

// The bone count decides which scatter pieces exist. Fourteen bones cover all seven, while ten
// leave only the first three with a bone.
fixtures::Bytes ShatterPack(int bones)
{
    return fixtures::BuildDat({{"wp012b.wmb", "wmb", demodata::WeaponPiecesModel(bones, {{0}, {1}, {2}})},
                               {"wp012b.wtb", "wtb", demodata::TextureImage()},
                               {"wp012b.eff", "eff", weapon_world::TestBank()}});
}

struct Wp012bTest : ::testing::Test {
    cWeaponWorld w;
    // The demo battle room's floor (y 0) and walls.
    enemytest::cSoldierFloor floor{&w.env.heap};
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    cEnemyWeaponHooks before = EnemyWeaponHooks();

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(floor.floorReady);
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        gPlayer = nullptr;
        cEnemyWeaponHooks hooks = before;
        hooks.offerPickup = [](cGameObj*, cEnemyWeapon*) { ++gOffers; };
        SetEnemyWeaponHooks(hooks);
        // Starts from a default set with just the slow-state entry filled in. TearDown puts a
        // default set back, not a saved one.
        cWeaponPlayerHooks player;
        player.startSlowState = [](cGameObj*, int kind) {
            ++gSlowStarts;
            gSlowKind = kind;
        };
        SetWeaponPlayerHooks(player);
        gSlowStarts = gSlowKind = gOffers = 0;
        // The running word is static and shared by all tests. It is cleared here and in TearDown,
        // since a value left at 1 would keep a later set piece waiting in its fall phase.
        SlowMotionManager::timedRunning.store(0);
    }
    void TearDown() override
    {
        SlowMotionManager::timedRunning.store(0);
        SetWeaponPlayerHooks(cWeaponPlayerHooks{});
        SetEnemyWeaponHooks(before);
        gPlayer = nullptr;
        tables.reset();
        w.DestroyMade();
    }
    // The pack is added here and not in SetUp because its bone count differs between tests, so it
    // has to exist before Make builds the weapon.
    wp012b* Placed(const D3DXVECTOR4& at, int bones = 14)
    {
        EXPECT_TRUE(w.AddPack(ShatterPack(bones), "wp012b.dat"));
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = at;
        auto* o = AsWp012b(w.Make(Wp(0x12b), spawn));
        if (o != nullptr) {
            o->Activate();
            o->Position() = at;
        }
        return o;
    }
    static D3DXVECTOR3 BoneAt(wp012b& o, int bone)
    {
        const cModelNode* n = o.GetBone(bone);
        return n != nullptr ? D3DXVECTOR3(n->world._41, n->world._42, n->world._43) : D3DXVECTOR3();
    }
};

TEST_F(Wp012bTest, APlacedWeaponLiesUntilTaken)
{
    wp012b* o = Placed(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->action, cEnemyWeapon::kDropped);
    EXPECT_LT(o->variant, 0) << "bit 31: the lying start";
    EXPECT_EQ(o->keepFlag, 1);
    EXPECT_EQ(o->durability, wp012b::kDurability);
    // The long run shows that a placed weapon has no lifetime: after 1500 steps it is neither
    // retired nor reported as lying for cleanup.
    for (int f = 0; f < 1500; ++f) {
        cWeaponWorld::Step(*o);
        ASSERT_FALSE(o->IsRetired()) << "frame " << f;
    }
    EXPECT_EQ(o->action, cEnemyWeapon::kDropped);
    EXPECT_EQ(o->IsLyingForCleanup(), 0);
}

TEST_F(Wp012bTest, WithoutAPlayerTheSetPiecesFallStartsInTheWeaponsOwnFrame)
{
    wp012b* o = Placed(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_NE(o, nullptr);
    gPlayer = nullptr;
    D3DXMATRIX tilted;
    // The weapon is tilted by one radian and the fall velocity must still read (0, -0.05, 0). A
    // world-space direction turned into the weapon's frame would show a share in x.
    D3DXMatrixRotationZ(&tilted, 1.0f);
    o->SetRotationMatrix(tilted);
    // The matrix was set directly, so its inverse is rebuilt to match before Update can use it.
    o->RebuildInverseRotation();
    o->scripted = 1;
    o->step = 0;
    // Update is called by itself, so exactly one pass of the set piece's first step is examined.
    o->Update();
    EXPECT_EQ(o->step, 1);
    EXPECT_NEAR(o->fallVelocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(o->fallVelocity.y, -0.05f, 1e-5f);
    EXPECT_NEAR(o->fallVelocity.z, 0.0f, 1e-5f);
}

TEST_F(Wp012bTest, TheSetPieceWaitsOutTheSlowStateBeforeReassemblingAndComesHome)
{
    const D3DXVECTOR4 home(0.0f, 2.0f, 0.0f, 1.0f);
    wp012b* o = Placed(home);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(w.Player(D3DXVECTOR4(20.0f, 0.0f, 0.0f, 1.0f)), nullptr);
    // This word starts the set piece; from here the weapon's own steps drive it, and the test
    // interferes only through the slow state.
    o->scripted = 1;
    int f = 0;
    for (; f < 400 && o->step < 3; ++f)
        cWeaponWorld::Step(*o);
    ASSERT_EQ(o->step, 3) << "landed";
    EXPECT_EQ(gSlowStarts, 1);
    EXPECT_EQ(gSlowKind, wp012b::kSlowKind);
    EXPECT_EQ(o->scatter, 1);
    EXPECT_LT(o->Position().y, 1.0f);
    // The player's slow state runs: the pieces keep falling apart.
    SlowMotionManager::timedRunning.store(1);
    // The wait has no time limit of its own: 300 steps with the slow state running must leave both
    // the step and the scatter phase unchanged.
    for (int k = 0; k < 300; ++k) {
        cWeaponWorld::Step(*o);
        ASSERT_EQ(o->step, 3) << k;
        ASSERT_EQ(o->scatterPhase, wp012b::kPhaseFall) << k;
    }
    SlowMotionManager::timedRunning.store(0);
    // The first step after the slow state ends has to move the weapon to step 4 and the pieces to
    // the gathering together.
    cWeaponWorld::Step(*o);
    EXPECT_EQ(o->step, 4);
    EXPECT_EQ(o->scatterPhase, wp012b::kPhaseGather);
    int gather = 0;
    for (; gather < 100 && o->scatterPhase == wp012b::kPhaseGather; ++gather)
        cWeaponWorld::Step(*o);
    // Gathering takes 45 steps and settling 120; one step either way is accepted for the step in
    // which the phase changes.
    EXPECT_NEAR(gather, 45, 1);
    EXPECT_EQ(o->scatterPhase, wp012b::kPhaseSettle);
    int settle = 0;
    // The loop watches scatter and not the phase, since it is the word that says whether the
    // pieces are still apart. It must drop to 0 with the phase at done.
    for (; settle < 200 && o->scatter != 0; ++settle)
        cWeaponWorld::Step(*o);
    EXPECT_NEAR(settle, 120, 1);
    EXPECT_EQ(o->scatterPhase, wp012b::kPhaseDone);
    for (int k = 0; k < 400 && o->step != 6; ++k)
        cWeaponWorld::Step(*o);
    ASSERT_EQ(o->step, 6);
    // Compared exactly, so the glide has to end on the stored home position itself and not just
    // near it.
    EXPECT_EQ(o->Position(), home);
    EXPECT_EQ(gOffers, 0);
    // Arriving and offering are separate steps: the count is still 0 on arrival and becomes 1 in
    // the next update.
    cWeaponWorld::Step(*o);
    EXPECT_EQ(gOffers, 1) << "offered each frame at home";
}

TEST_F(Wp012bTest, APieceThatBouncedTenTimesStopsUntilTheGathering)
{
    wp012b* o = Placed(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f));
    ASSERT_NE(o, nullptr);
    o->UpdateMatrices();
    o->scatter = 1;
    o->scatterPhase = wp012b::kPhaseStart;
    // Scatter is called directly from here on, so the pieces advance without the rest of the
    // weapon's update. The first call prepares them and moves on to the fall phase.
    o->Scatter();
    ASSERT_EQ(o->scatterPhase, wp012b::kPhaseFall);
    wp012b::cPiece& p = o->pieces[0];
    ASSERT_EQ(p.present, 1);
    EXPECT_EQ(p.bounces, wp012b::kBounces);
    // A velocity straight down replaces the scattered one, so the piece bounces above one spot.
    p.velocity = D3DXVECTOR4(0.0f, -0.05f, 0.0f, 0.0f);
    int f = 0;
    for (; f < 2000 && p.active != 0; ++f)
        o->Scatter();
    ASSERT_EQ(p.active, 0);
    // The counter runs down from kBounces, and the piece becomes inactive when it reaches 0.
    EXPECT_EQ(p.bounces, 0);
    const D3DXVECTOR4 stopped = p.position;
    EXPECT_GT(stopped.y, 0.0f) << "kept off the floor";
    for (int k = 0; k < 30; ++k)
        o->Scatter();
    EXPECT_EQ(p.position, stopped);
    // The bone is compared as well as the stored position, because a stopped piece still has to
    // hold its bone in place.
    EXPECT_EQ(BoneAt(*o, wp012b::kFirstPieceBone), D3DXVECTOR3(stopped.x, stopped.y, stopped.z));
    // The rest point is put one unit away along x, so the 0.05 checked below is the way covered by
    // the first gathering call. The stopped piece must move again although it was inactive.
    p.rest = D3DXVECTOR4(stopped.x + 1.0f, stopped.y, stopped.z, 1.0f);
    o->scatterPhase = wp012b::kPhaseGather;
    o->Scatter();
    EXPECT_NEAR(p.position.x - stopped.x, 0.05f, 1e-5f) << "gathered toward its rest point";
}

TEST_F(Wp012bTest, MissingPieceBonesAreSkipped)
{
    // With ten bones the highest is bone 9. The pieces begin at bone 7, so three find a bone and
    // the four that would use 10 to 13 do not.
    wp012b* o = Placed(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 10);
    ASSERT_NE(o, nullptr);
    o->scatter = 1;
    o->scatterPhase = wp012b::kPhaseStart;
    for (int f = 0; f < 50; ++f)
        o->Scatter();
    for (int i = 0; i < wp012b::kPieces; ++i)
        EXPECT_EQ(o->pieces[i].present, i < 3 ? 1 : 0) << i;
    EXPECT_EQ(o->GetBone(10), nullptr);
    // The settle phase is entered by hand with its timer almost out, so a single call has to
    // finish the scatter even with four pieces absent.
    o->scatterPhase = wp012b::kPhaseSettle;
    o->phaseTimer = 1.0f;
    o->Scatter();
    EXPECT_EQ(o->scatter, 0);
}

} // namespace
