// The launched copy (et0041): without a target the guns circle a degree an
// update and a wall ends the way out at the contact; the way out ends after
// 60 frames or at 0 hits, the guns stretching a nearly spent flight to 10
// frames while they hit; the first shot is the left muzzle's and only the
// right's sound; without its model it is not made; the search for a
// target runs along the stick's heading while the stick is pushed past the
// override amount.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0004.h"
#include "effectobj/et0041.h"
#include "hit/cAtHit.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "file/FileRegistry.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace et0041_test {

constexpr float kDegree = 3.14159265f / 180.0f;
constexpr std::uint32_t kBanks[] = {1, 0x30003, 0x30109};
constexpr float kWallZ = 5.0f;
constexpr int kRoom = 0x7e0;

// A wall facing -z at z 5 across x and y +-3.
fixtures::Bytes Wall()
{
    fixtures::ColBlockSpec spec;
    using V = D3DXVECTOR3;
    effectobj_test::Quad(spec, V(-3, -3, kWallZ), V(3, -3, kWallZ), V(3, 3, kWallZ), V(-3, 3, kWallZ), V(0, 0, -1));
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

struct Et0041Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = Wall();
    fixtures::Bytes effects = demodata::WeaponBank({0, 1, 3, 6, 8});
    fixtures::WmbImage gunModel = fixtures::WriteWmb(fixtures::MotionTestModel(12));
    fixtures::Bytes gunPack, bladePack;
    effectobj_test::cShotWorld world;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        gunPack = fixtures::BuildDat({{"wp0003.wmb", "wmb", gunModel.bytes, false}, {"wp0003.wtb", "wtb", bank.bytes, false}});
        ASSERT_EQ(FileRegistry::Add(gunPack.data(), static_cast<std::uint32_t>(gunPack.size()), "wp0003.dat"), 1);
        bladePack = fixtures::BuildDat({{"wp0109.wmb", "wmb", gunModel.bytes, false}, {"wp0109.wtb", "wtb", bank.bytes, false}});
        ASSERT_EQ(FileRegistry::Add(bladePack.data(), static_cast<std::uint32_t>(bladePack.size()), "wp0109.dat"), 1);
        ASSERT_TRUE(world.Start(&env.heap, effects, kBanks, collision, kRoom));
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        gPlayerRecord.inputAmount.store(0.0f);
        gPlayerRecord.inputHeading.store(0.0f);
        et0041::SetFlightFrames(et0041::kDefaultFlightFrames);
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    et0041* Copy(int variant, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        spawn.position = at;
        auto* c = AsEt0041(ObjManager::Create(et0041::kId, &spawn, -1));
        if (c != nullptr) {
            c->Position() = at;
            c->UpdateMatrices();
        }
        return c;
    }
    static void Step(et0041& c, bool hit = false)
    {
        if (hit)
            c.Attack()->hit.store(1);
        c.PreUpdate();
        c.Update();
        c.PostUpdate();
    }
    // Updates until the way out ends (at most limit); the count.
    static int OutFrames(et0041& c, int limit, int hitting = 0)
    {
        int n = 0;
        while (c.step <= 1 && n < limit) {
            Step(c, n < hitting);
            ++n;
        }
        return n;
    }
};

TEST_F(Et0041Test, WithoutATargetTheGunsCircleADegreeAnUpdateUntilAWallEndsTheWayOut)
{
    et0041* c = Copy(0, D3DXVECTOR4(0, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->action, 0) << "the guns fly action 0";
    for (int n = 1; n <= 3; ++n) {
        Step(*c);
        EXPECT_NEAR(c->yaw, (-15.0f + static_cast<float>(n)) * kDegree, 1e-4f) << "update " << n;
    }
    const int frames = OutFrames(*c, 20);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(c->step, 2);
    EXPECT_NEAR(c->Position().z, kWallZ, 1e-3f) << "stopped at the contact";
    // Without a player the way back ends at once.
    Step(*c);
    EXPECT_EQ(c->done, 1u);
    // A blade circles the other way.
    et0041* blade = Copy(1, D3DXVECTOR4(100, 0, 0, 1));
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->action, 1);
    Step(*blade);
    EXPECT_NEAR(blade->yaw, 14.0f * kDegree, 1e-4f);
}

TEST_F(Et0041Test, TheWayOutEndsAfter60FramesOrAtZeroHitsAndTheGunsStretchItWhileHitting)
{
    // Far from the wall.
    et0041* c = Copy(0, D3DXVECTOR4(100, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(OutFrames(*c, 100), 60);

    et0041* spent = Copy(0, D3DXVECTOR4(200, 0, 0, 1));
    ASSERT_NE(spent, nullptr);
    Step(*spent);
    spent->hitsLeft = 1;
    Step(*spent, true);
    EXPECT_EQ(spent->hitsLeft, 0);
    EXPECT_EQ(spent->step, 1);
    Step(*spent);
    EXPECT_EQ(spent->step, 2) << "the last hit ends the way out on the next update";

    // A 5-frame flight hit for 20 updates lasts while hit, then 9 more.
    et0041::SetFlightFrames(5);
    et0041* stretched = Copy(0, D3DXVECTOR4(300, 0, 0, 1));
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(OutFrames(*stretched, 100, 20), 29);
    EXPECT_EQ(stretched->hitsLeft, et0041::kGunHits - 20);
}

TEST_F(Et0041Test, TheFirstShotIsTheLeftMuzzlesAndOnlyRightShotsSound)
{
    et0041* c = Copy(0, D3DXVECTOR4(100, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    const int before = ObjManager::CountById(et0041::kShotId, 0);
    std::vector<int> left, right, sounds;
    for (int f = 0; f < 40 && c->shotCount < 3; ++f) {
        const int shots = c->shotCount;
        Step(*c);
        if (c->shotCount != shots) {
            left.push_back(c->shots[1]);
            right.push_back(c->shots[0]);
            sounds.push_back(c->shotSounds);
        }
    }
    EXPECT_EQ(left, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(right, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(sounds, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(ObjManager::CountById(et0041::kShotId, 0) - before, 3) << "one et0004 a shot";
}

TEST_F(Et0041Test, ACopyWithoutItsModelIsNotMadeAndThePlayerCallsItBack)
{
    const int made = et0041::Created();
    EXPECT_EQ(Copy(2, D3DXVECTOR4(0, 0, 0, 1)), nullptr) << "no wp0150.dat";
    EXPECT_EQ(et0041::Created(), made);
    // A player 3 units off: the copy flies back and is done within reach.
    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    player->Position() = player->centre = D3DXVECTOR4(300, 0, 0, 1);
    player->UpdateMatrices();
    gPlayer = player;
    et0041::SetFlightFrames(3);
    et0041* c = Copy(0, D3DXVECTOR4(0, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    int f = 0;
    for (; f < 40 && c->done == 0; ++f)
        Step(*c);
    EXPECT_EQ(c->done, 1u);
    D3DXVECTOR4 aim;
    player->GetTargetPos(&aim);
    const D3DXVECTOR4 d = aim - c->Position();
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0f + 0.75f);
    EXPECT_GT(f, 3) << "it flew back";
}

// The player at the origin facing +z, one target 3 ahead and one 3 to its
// +x side: the search runs along the player's yaw, or along the stick's
// heading once its squared amount is above 90000.
TEST_F(Et0041Test, TheSearchRunsAlongTheStickOnlyWhileItIsPushedPastTheOverride)
{
    auto* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    player->Position() = player->centre = D3DXVECTOR4(0, 0, 0, 1);
    player->hp = 100;
    player->UpdateMatrices();
    gPlayer = player;
    const auto target = [&](const D3DXVECTOR4& at) {
        auto* e = Make<et0000>(et0000::kId);
        if (e != nullptr) {
            e->Position() = e->centre = at;
            e->hp = 10;
            e->flags.fetch_or(cObj::kFlagTargetable);
            e->UpdateMatrices();
            TargetManager::Add(e);
        }
        return e;
    };
    et0000* ahead = target(D3DXVECTOR4(0, 0, 3, 1));
    et0000* side = target(D3DXVECTOR4(3, 0, 0, 1));
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(side, nullptr);
    TargetManager::Update();
    struct cCase {
        float amount;
        cGameObj* found;
    };
    gPlayerRecord.inputHeading.store(3.14159265f / 2.0f);
    for (const cCase c : {cCase{0.0f, ahead}, cCase{90000.0f, ahead}, cCase{90001.0f, side}}) {
        SCOPED_TRACE(c.amount);
        gPlayerRecord.inputAmount.store(c.amount);
        et0041* copy = Copy(0, D3DXVECTOR4(0, 1, 0, 1));
        ASSERT_NE(copy, nullptr);
        Step(*copy);
        EXPECT_EQ(copy->Target(), c.found);
        copy->Retire();
    }
    TargetManager::Remove(ahead);
    TargetManager::Remove(side);
}

} // namespace et0041_test
