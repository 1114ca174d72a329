// The summoned blades (et0040): kind 0 gathers above the player in a row
// 0.4 apart and leaves index x 4 frames after the release along its last
// yaw without a target; a circling kind 1 blade that touches something
// launches at once; the flight stops where the straight path from the
// placement point meets a wall; the freeze bit holds a blade and a script
// taking control makes it vanish; the volume's power by kind.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0040.h"
#include "hit/cAtHit.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace et0040_test {

constexpr std::uint32_t kBanks[] = {1, 0x10000};
constexpr float kWallZ = 5.0f;
constexpr int kRoom = 0x7e1;

// A wall facing -z at z 5 across x +-3 and y -3..10.
fixtures::Bytes Wall()
{
    fixtures::ColBlockSpec spec;
    using V = D3DXVECTOR3;
    effectobj_test::Quad(spec, V(-3, -3, kWallZ), V(3, -3, kWallZ), V(3, 10, kWallZ), V(-3, 10, kWallZ), V(0, 0, -1));
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

struct Et0040Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = Wall();
    fixtures::Bytes effects = demodata::WeaponBank({206, 207, 208, 209});
    effectobj_test::cShotWorld world;
    et0000* player = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        RegisterPack("pl0010", {}, "et0040");
        ASSERT_TRUE(world.Start(&env.heap, effects, kBanks, collision, kRoom));
        gPlayerRecord.Reset();
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        GameFlags::ClearBits(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
        GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kCountdownPaused);
        gPlayerRecord.Reset();
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    // A stand-in player far from the wall, facing +z.
    void MakePlayer(const D3DXVECTOR4& at)
    {
        player = Make<et0000>(et0000::kId);
        ASSERT_NE(player, nullptr);
        player->Position() = player->centre = at;
        player->UpdateMatrices();
        gPlayer = player;
    }
    static et0040* Blade(std::uint32_t index, int kind, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.variant = static_cast<std::int32_t>(index);
        spawn.spawnWordA = static_cast<std::uint32_t>(kind);
        spawn.position = at;
        auto* b = AsEt0040(ObjManager::Create(et0040::kId, &spawn, -1));
        if (b != nullptr)
            b->UpdateMatrices();
        return b;
    }
    static void Step(et0040& b)
    {
        b.PreUpdate();
        b.Update();
        b.PostUpdate();
    }
    // A blade set to fly from its placement, facing yaw 0 level.
    static void AimStraight(et0040& b)
    {
        b.Angles() = D3DXVECTOR4(0, 0, 0, 0);
        b.UpdateMatrices();
        b.step = 4;
    }
};

TEST_F(Et0040Test, KindZeroGathersInARowAboveThePlayerAndLeavesIndexTimesFourFramesApart)
{
    MakePlayer(D3DXVECTOR4(100, 0, 0, 1));
    player->Angles().y = 0.5f;
    player->UpdateMatrices();
    gPlayerRecord.bladeHover.store(1);
    std::vector<et0040*> blades;
    for (std::uint32_t i = 0; i < 3; ++i) {
        blades.push_back(Blade(i, 0, D3DXVECTOR4(100, 1, 0, 1)));
        ASSERT_NE(blades.back(), nullptr);
        EXPECT_EQ(blades.back()->action, et0040::kActCloud);
    }
    for (int f = 0; f < 22; ++f)
        for (et0040* b : blades)
            Step(*b);
    // The goals in the player's frame: (0, 3, 0.5), (0.4, ...), (-0.4, ...).
    const float xs[] = {0.0f, 0.4f, -0.4f};
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    for (int i = 0; i < 3; ++i) {
        const D3DXVECTOR4& p = blades[i]->Position();
        const float lx = xs[i], lz = 0.5f;
        EXPECT_NEAR(p.x, 100.0f + lx * c + lz * s, 0.02f) << "blade " << i;
        EXPECT_NEAR(p.y, 3.0f, 0.02f) << "blade " << i;
        EXPECT_NEAR(p.z, -lx * s + lz * c, 0.02f) << "blade " << i;
        EXPECT_EQ(blades[i]->step, 1) << "still gathering";
    }
    // The release: each leaves 4 frames after the one before.
    gPlayerRecord.bladeHover.store(0);
    gPlayerRecord.bladeLaunch.store(1);
    int leftAt[3] = {-1, -1, -1};
    float yawAtLaunch[3] = {};
    for (int f = 0; f < 20; ++f)
        for (int i = 0; i < 3; ++i) {
            Step(*blades[i]);
            if (leftAt[i] < 0 && blades[i]->launched != 0) {
                leftAt[i] = f;
                yawAtLaunch[i] = blades[i]->Angles().y;
            }
        }
    // Frame 0 sees the release; then index 0 aims one frame, index n >= 1
    // aims 4n frames, and the launch follows.
    EXPECT_EQ(leftAt[0], 2);
    EXPECT_EQ(leftAt[1], 5);
    EXPECT_EQ(leftAt[2], 9);
    // No target anywhere: blade 0 flies on its last yaw.
    const D3DXVECTOR4 before = blades[0]->Position();
    Step(*blades[0]);
    const D3DXVECTOR4 d = blades[0]->Position() - before;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0f, 1e-3f) << "a unit a frame";
    EXPECT_NEAR(std::atan2(d.x, d.z), yawAtLaunch[0], 1e-3f);
    EXPECT_EQ(blades[0]->Target(), nullptr);
}

TEST_F(Et0040Test, ACirclingKindOneBladeThatTouchesLaunchesWithoutTheRelease)
{
    MakePlayer(D3DXVECTOR4(100, 0, 0, 1));
    gPlayerRecord.bladeHover.store(1);
    et0040* b = Blade(0, 1, D3DXVECTOR4(100, 1, 0, 1));
    ASSERT_NE(b, nullptr);
    for (int f = 0; f < 3; ++f)
        Step(*b);
    EXPECT_EQ(b->step, 1);
    EXPECT_EQ(b->Attack()->power, 100) << "a circling blade strikes what it touches";
    EXPECT_EQ(b->Attack()->secondOwner, &player->hitOwner) << "never the player";
    b->Attack()->hit.store(1);
    b->PreUpdate();
    b->Update();
    EXPECT_EQ(b->launched, 1);
    EXPECT_EQ(b->step, 5) << "in flight at once";
    EXPECT_EQ(b->action, et0040::kActCircle) << "a kind 1 blade lives on after its hit";
}

TEST_F(Et0040Test, TheFlightStopsWhereThePathFromThePlacementMeetsAWall)
{
    // Placed in front of the wall, moved behind it (as gathering may).
    et0040* b = Blade(0, 0, D3DXVECTOR4(0, 1, 0, 1));
    ASSERT_NE(b, nullptr);
    b->Position() = D3DXVECTOR4(0, 1, 8, 1);
    AimStraight(*b);
    Step(*b);
    EXPECT_NEAR(b->Position().z, kWallZ, 1e-3f);
    EXPECT_EQ(b->step, 7);
    EXPECT_EQ(b->IsActive(), 0) << "it lingers inactive";
    int f = 1;
    for (; f < 200 && b->action != 5; ++f)
        Step(*b);
    EXPECT_EQ(f, et0040::kLingerFrames) << "121 frames with the wall's";
    for (f = 0; f < 200 && !b->IsRetired(); ++f)
        Step(*b);
    EXPECT_EQ(f, et0040::kLingerFrames) << "retired 121 frames after the vanish";

    // In open air the flight runs out after 60 frames.
    et0040* far = Blade(1, 0, D3DXVECTOR4(0, 1, -200, 1));
    ASSERT_NE(far, nullptr);
    far->Angles() = D3DXVECTOR4(0, 3.14159265f, 0, 0);
    far->UpdateMatrices();
    far->step = 4;
    for (f = 0; f < 100 && far->action != 5; ++f)
        Step(*far);
    EXPECT_EQ(f, et0040::kFlightFrames);
}

TEST_F(Et0040Test, TheFreezeBitHoldsABladeAndAScriptTakingControlMakesItVanish)
{
    et0040* b = Blade(0, 0, D3DXVECTOR4(0, 1, -100, 1));
    ASSERT_NE(b, nullptr);
    b->Angles() = D3DXVECTOR4(0, 3.14159265f, 0, 0);
    b->UpdateMatrices();
    b->step = 4;
    GameFlags::SetBits(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
    const D3DXVECTOR4 at = b->Position();
    for (int f = 0; f < 5; ++f)
        Step(*b);
    EXPECT_EQ(b->step, 4);
    EXPECT_FLOAT_EQ(b->Position().z, at.z);
    EXPECT_EQ(b->Attack()->power, 0) << "no volume while frozen";
    GameFlags::ClearBits(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
    Step(*b);
    EXPECT_EQ(b->step, 5);
    EXPECT_EQ(b->Attack()->power, 50) << "a flying kind 0 blade";
    GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kCountdownPaused);
    Step(*b);
    EXPECT_EQ(b->action, 5);
    EXPECT_EQ(b->hp, 0);
}

TEST_F(Et0040Test, TheVolumePowerByKindAndWithoutTheModelNoBlade)
{
    MakePlayer(D3DXVECTOR4(100, 0, 0, 1));
    gPlayerRecord.bladeHover.store(1);
    struct {
        int kind;
        int action;
        int power;
    } const cases[] = {{1, 1, 100}, {3, 3, 70}, {7, 0, 0}};
    for (const auto& c : cases) {
        et0040* b = Blade(0, c.kind, D3DXVECTOR4(100, 1, 0, 1));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->action, c.action) << "kind " << c.kind;
        Step(*b);
        EXPECT_EQ(b->Attack()->power, c.power) << "kind " << c.kind << " while gathering";
    }
    FileRegistry::Remove(packs.back().data());
    EXPECT_EQ(Blade(0, 0, D3DXVECTOR4(0, 0, 0, 1)), nullptr);
}

} // namespace et0040_test
