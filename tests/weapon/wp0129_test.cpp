// The falling object wp0129: attention and the drop request, a fall that
// strikes the floor (the hit flag for one frame, the burst, the player's
// bonus timer), and a fall that strikes nothing fading out.

#include "EnemyWeaponWorld.h"

#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/wp0129.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// SetUp resets this to 0 and the replaced hook writes it, so a value of 0 at the end of a test
// shows that no bonus was given.
int gBonusFrames = 0;

struct Wp0129Test : ::testing::Test {
    cWeaponWorld w;
    // The demo battle room's floor (y 0) and walls.
    enemytest::cSoldierFloor floor{&w.env.heap};
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    // Taken while the fixture is constructed, before SetUp installs its own hook, so that TearDown
    // restores the true previous set.
    cEnemyWeaponHooks before = EnemyWeaponHooks();

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(floor.floorReady);
        ASSERT_TRUE(w.AddPack(enemy_weapon_world::OwnPack("wp0129", {}), "wp0129.dat"));
        gPlayer = nullptr;
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        cEnemyWeaponHooks hooks = before;
        hooks.setBonusTimer = [](cGameObj*, int frames) { gBonusFrames = frames; };
        SetEnemyWeaponHooks(hooks);
        gBonusFrames = 0;
    }
    void TearDown() override
    {
        SetEnemyWeaponHooks(before);
        tables.reset();
        w.DestroyMade();
    }
    // Hanging at `at`, bone 1 one unit below bone 0.
    wp0129* Hanging(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* o = AsWp0129(w.Make(Wp(0x129), spawn));
        if (o == nullptr)
            return nullptr;
        o->Activate();
        o->Position() = at;
        // Bone 1 is moved in its local translation, so UpdateMatrices has to run afterwards to
        // carry the change into the world matrices.
        if (cModelNode* bone = o->GetBone(1))
            bone->translation = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
        o->UpdateMatrices();
        return o;
    }
};

TEST_F(Wp0129Test, ADropRequestDuringTheAttentionFallsAtOnce)
{
    // The point lies far from the demo room, so the fall finds no floor and the test sees the
    // state changes alone.
    wp0129* o = Hanging(D3DXVECTOR4(1000.0f, 500.0f, 1000.0f, 1.0f));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->action, wp0129::kIdle);
    o->attentionRequest = 1;
    cWeaponWorld::Step(*o);
    EXPECT_EQ(o->action, wp0129::kAttention);
    EXPECT_EQ(o->attentionRequest, 0) << "cleared at the end of every update";
    // Drop leaves a request that the next step carries out. That one step must both leave the
    // attention state and give a downward velocity.
    o->Drop();
    cWeaponWorld::Step(*o);
    EXPECT_EQ(o->action, wp0129::kFalling);
    EXPECT_LT(o->velocity.y, 0.0f);
}

TEST_F(Wp0129Test, AFallThatStrikesNothingFadesOut240And210FramesLater)
{
    wp0129* o = Hanging(D3DXVECTOR4(1000.0f, 500.0f, 1000.0f, 1.0f));
    ASSERT_NE(o, nullptr);
    o->Drop();
    int frames = 0;
    while (!o->IsRetired() && frames < 1000) {
        cWeaponWorld::Step(*o);
        ++frames;
        ASSERT_EQ(o->IsWornOut(), 0) << "no strike, frame " << frames;
        // Frames 239 and 241 are checked on either side of the change, which leaves frame 240
        // itself open to one step of counting difference.
        if (frames == 239) {
            EXPECT_EQ(o->action, wp0129::kFalling);
        }
        if (frames == 241) {
            EXPECT_EQ(o->action, wp0129::kFade);
        }
    }
    EXPECT_TRUE(o->IsRetired());
    // The 240 frames of falling and 210 of fading add up to 450; the upper bound of 453 allows
    // three steps for the changes of state.
    EXPECT_GE(frames, 240 + 210);
    EXPECT_LE(frames, 240 + 213);
    EXPECT_EQ(gBonusFrames, 0) << "no burst";
}

TEST_F(Wp0129Test, AStrikeShowsForOneFrameBurstsAndGivesTheBonus)
{
    // The object hangs three units over the floor at y 0, with bone 1 at height 2, so the fall is
    // short and must end in a strike.
    wp0129* o = Hanging(D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f));
    ASSERT_NE(o, nullptr);
    // The player stands 30 units to the side, and the bonus is still expected at that distance.
    gPlayer = w.Player(D3DXVECTOR4(30.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(gPlayer, nullptr);
    o->Drop();
    for (int f = 0; f < 120 && o->action != wp0129::kBurst; ++f) {
        cWeaponWorld::Step(*o);
        // The flag and the burst state must appear in the same step. The loop ends on that step,
        // so the flag is still set for the checks after it.
        ASSERT_EQ(o->IsWornOut(), o->action == wp0129::kBurst ? 1 : 0) << f;
    }
    ASSERT_EQ(o->action, wp0129::kBurst) << "the floor below";
    EXPECT_EQ(o->IsWornOut(), 1) << "the frame of the strike";
    cWeaponWorld::Step(*o);
    EXPECT_EQ(o->IsWornOut(), 0) << "only in the frame of the strike";
    EXPECT_EQ(gBonusFrames, wp0129::kBonusFrames);
    EXPECT_EQ(o->IsActive(), 0);
    // The limit of 220 leaves a few steps beyond the 210 frames of the burst; an object that stays
    // longer fails the check below.
    for (int f = 0; f < 220 && !o->IsRetired(); ++f)
        cWeaponWorld::Step(*o);
    EXPECT_TRUE(o->IsRetired()) << "210 frames after the burst";
}

} // namespace
