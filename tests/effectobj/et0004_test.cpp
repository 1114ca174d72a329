// The player's straight shot (et0004) in a fixture room: a closed box of
// +-5 round the origin and, beyond it, an end wall (z 60) whose faces end
// every shot. A stand-in player owns the shots; a stand-in enemy's body takes
// their hits. The first frame, slow motion, the type changes and power
// decay, the bounces and their budget, piercing, script control, the end
// wall, the owner's retire, the linger and the ricochet shot.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0004.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace et0004_test {

constexpr int kRoom = 0x191;
constexpr float kHalf = 5.0f, kEndZ = 60.0f;
constexpr std::uint32_t kBanks[] = {1, 0x10000, 0x30003, 0x3004a, 0x3004c, 0x3004e, 0x30103, 0xfc00};
constexpr std::uint32_t kEndFace = 0x20000000u;

D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}
D3DXVECTOR4 Dir(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 0.0f);
}

// A closed box of +-5 round the origin, every face inward; and beyond it
// (z 60, across x and y +-5) a wall facing -z whose face ends every shot.
fixtures::Bytes ShotRoom()
{
    fixtures::ColBlockSpec spec;
    const float h = kHalf;
    using V = D3DXVECTOR3;
    effectobj_test::AddInwardBox(spec, h);
    effectobj_test::Quad(spec, V(-h, -h, kEndZ), V(h, -h, kEndZ), V(h, h, kEndZ), V(-h, h, kEndZ), V(0, 0, -1), kEndFace);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

struct Et0004Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = ShotRoom();
    fixtures::Bytes bank = demodata::WeaponBank({0, 1, 2, 3, 4, 5, 9, 55, 89});
    effectobj_test::cShotWorld world;
    et0000* player = nullptr;
    et0000* enemy = nullptr;
    cDmgWk enemyBody;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, bank, kBanks, collision, kRoom));
        player = Make<et0000>(et0000::kId);
        ASSERT_NE(player, nullptr);
        player->Position() = player->centre = At(0, 0, -50);
        player->UpdateMatrices();
        gPlayer = player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        SlowMotionManager::primaryRunning.store(0);
        GameFlags::ClearBits(2, 0x80000000u);
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }

    // A body of the enemies' side, radius 1 at the point.
    void Enemy(const D3DXVECTOR4& at)
    {
        enemy = Make<et0000>(et0000::kId);
        ASSERT_NE(enemy, nullptr);
        enemy->Position() = enemy->centre = at;
        enemy->hp = 100;
        enemy->UpdateMatrices();
        enemyBody.SetSphere(1, &enemy->hitOwner, cGameObj::kNoBone, at, 1.0f);
    }
    et0004* Fire(int type, const D3DXVECTOR4& from, const D3DXVECTOR4& velocity, int life = 90, float power = 20.0f)
    {
        auto* s = Make<et0004>(et0004::kId);
        if (s == nullptr)
            return nullptr;
        ShotRecord r;
        r.owner.Set(player);
        r.attackType = type;
        r.radius = 0.2f;
        r.power = power;
        r.velocity = velocity;
        s->Fire(r, life, from);
        return s;
    }
    // One frame: the shot's phases, then the hits of the volumes built.
    static void Step(et0004& s)
    {
        s.PreUpdate();
        s.Update();
        s.PostUpdate();
        RunHitChecks();
        HitPhaseMain();
    }
    // Frames until the shot ends (lingers or retires), at most cap; -1 when
    // it still flies.
    static int FramesToEnd(et0004& s, int cap)
    {
        for (int f = 1; f <= cap; ++f) {
            Step(s);
            if (s.lingerTimer > 0.0f || s.IsRetired())
                return f;
        }
        return -1;
    }
};

TEST_F(Et0004Test, TheFirstFrameMovesATenthAndSlowMotionHalvesTheStep)
{
    et0004* s = Fire(1, At(0, 0, -100), Dir(0, 0, 1), 10);
    ASSERT_NE(s, nullptr);
    Step(*s);
    EXPECT_NEAR(s->Position().z, -99.9f, 1e-4f);
    EXPECT_FLOAT_EQ(s->life, 10.0f) << "the first frame spends no life";
    Step(*s);
    EXPECT_NEAR(s->Position().z, -98.9f, 1e-4f);
    EXPECT_FLOAT_EQ(s->life, 9.0f);
    SlowMotionManager::primaryRunning.store(1);
    Step(*s);
    EXPECT_NEAR(s->Position().z, -98.4f, 1e-4f) << "half a step";
    EXPECT_FLOAT_EQ(s->life, 8.5f);
    // Its remaining 8.5 frames of life last 17 frames of slow motion; the
    // update after ends it.
    EXPECT_EQ(FramesToEnd(*s, 40), 18);
}

TEST_F(Et0004Test, PowerDecaysAndTheTypeChangesAfterThreeFrames)
{
    struct Case {
        int type;
        float power;
        int typeAfter;
        float powerAfter; // after 5 frames (the fifth has flown 4)
    };
    const Case cases[] = {
        {0, 20.0f, 1, 17.5f},  // 0.5 a frame, 1 on the fifth
        {2, 20.0f, 1, 15.0f},  // 1.0 a frame, 1 on the fifth
        {5, 60.0f, 6, 10.0f},  // down by 10 a frame, 6 on the fifth
        {6, 12.0f, 6, 3.0f},   // to 5, then 0.5 a frame
        {1, 1.2f, 1, 1.0f},    // never below 1
        {221, 20.0f, 221, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        et0004* s = Fire(c.type, At(0, 0, -150), Dir(0, 0, 0.5f), 90, c.power);
        ASSERT_NE(s, nullptr);
        for (int f = 0; f < 5; ++f)
            Step(*s);
        EXPECT_EQ(s->shot.attackType, c.typeAfter);
        EXPECT_NEAR(s->shot.power, c.powerAfter, 1e-4f);
        s->Retire();
    }
    // Without a player power keeps.
    gPlayer = nullptr;
    et0004* s = Fire(0, At(0, 0, -150), Dir(0, 0, 0.5f), 90, 20.0f);
    ASSERT_NE(s, nullptr);
    for (int f = 0; f < 5; ++f)
        Step(*s);
    EXPECT_EQ(s->shot.attackType, 0);
    EXPECT_FLOAT_EQ(s->shot.power, 20.0f);
}

// Across the room at 1 a frame: 10 frames between the walls.
TEST_F(Et0004Test, WallsEndBounceOrBounceOnceByType)
{
    struct Case {
        const char* what;
        int type;
        D3DXVECTOR4 from;
        int walls;    // walls touched (the bouncers' count)
        int endType;  // the type when it ended
    };
    const Case cases[] = {
        {"217 bounces at 7 walls and ends at the 8th", 217, At(0, 0, 0), 8, 217},
        {"218 the same", 218, At(0, 0, 0), 8, 218},
        {"type 0 bounces once as type 4 within its budget", 0, At(4, 0, 0), 2, 4},
        {"type 0 fired far from the wall runs out of budget", 0, At(-4, 0, 0), 1, 1},
        {"type 5 ends at its first wall", 5, At(4, 0, 0), 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hw::cDebugCapture log;
        et0004* s = Fire(c.type, c.from, Dir(1, 0, 0));
        ASSERT_NE(s, nullptr);
        const int frames = FramesToEnd(*s, 200);
        if (c.type == 217) {
            EXPECT_NE(log.Text().find("[et0004] type 217 bounces (7)"), std::string::npos);
            EXPECT_EQ(log.Text().find("[et0004] type 217 bounces (8)"), std::string::npos);
            EXPECT_NE(log.Text().find("[et0004] type 217 ends at a wall"), std::string::npos);
        }
        EXPECT_GT(frames, 0);
        if (c.type == 217 || c.type == 218) {
            EXPECT_EQ(s->bounceCount, c.walls);
        }
        EXPECT_EQ(s->shot.attackType, c.endType);
        EXPECT_EQ(s->hitWall, 1);
        const D3DXVECTOR4& p = s->Position();
        EXPECT_LE(std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z))), kHalf + 1e-3f)
            << "never through a wall";
        if (c.walls == 1) {
            EXPECT_NEAR(p.x, kHalf, 1e-3f) << "ended at the first wall";
        }
        s->Retire();
    }
}

TEST_F(Et0004Test, PiercingTypesHitAgainOnlyAfterTheirDelay)
{
    Enemy(At(0, 0, -100));
    struct Case {
        int type;
        int delay; // frames without a volume after a hit; -1: the shot ends
    };
    // (Type 3 pierces too, but turns into 1 after its third frame.)
    const Case cases[] = {{274, 2}, {76, 2}, {223, 2}, {217, 5}, {218, 5}, {1, -1}, {221, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Slow enough to stay in the body for many frames.
        et0004* s = Fire(c.type, At(0, 0, -101.5f), Dir(0, 0, 0.05f));
        ASSERT_NE(s, nullptr);
        std::vector<int> hits;
        for (int f = 1; f <= 30 && s->lingerTimer <= 0.0f; ++f) {
            enemyBody.hit = 0;
            Step(*s);
            if (enemyBody.hit != 0)
                hits.push_back(f);
        }
        EXPECT_EQ(s->HasHit(), 1);
        ASSERT_FALSE(hits.empty());
        if (c.delay < 0) {
            EXPECT_EQ(hits.size(), 1u);
            EXPECT_GT(s->lingerTimer, 0.0f) << "ends in the update after its hit";
        } else {
            ASSERT_GE(hits.size(), 2u);
            EXPECT_EQ(hits[1] - hits[0], c.delay + 1);
        }
        s->Retire();
        AtHitList::Clear();
    }
}

TEST_F(Et0004Test, ScriptControlEndsEveryShotButTheGameFlowsOne)
{
    et0004* plain = Fire(1, At(0, 0, -100), Dir(0, 0, 0.1f));
    et0004* flow = Fire(329, At(0, 1, -100), Dir(0, 0, 0.1f));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flow, nullptr);
    GameFlags::SetBits(2, 0x80000000u);
    Step(*plain);
    Step(*flow);
    GameFlags::ClearBits(2, 0x80000000u);
    EXPECT_FLOAT_EQ(plain->lingerTimer, et0004::kLingerFrames);
    EXPECT_EQ(plain->live, 0);
    EXPECT_FLOAT_EQ(flow->lingerTimer, 0.0f);
    // The linger: 120 frames, then retired.
    int frames = 0;
    while (!plain->IsRetired() && frames < 300) {
        Step(*plain);
        ++frames;
    }
    EXPECT_EQ(frames, 120);
}

TEST_F(Et0004Test, TheEndWallEndsEveryShotWithItsEffect)
{
    for (int type : {217, 0}) {
        SCOPED_TRACE(type);
        et0004* s = Fire(type, At(0, 0, kEndZ - 5.0f), Dir(0, 0, 1));
        ASSERT_NE(s, nullptr);
        // Past the wall on the sixth frame's move, stopped at it on the
        // seventh's test.
        EXPECT_EQ(FramesToEnd(*s, 20), 7);
        EXPECT_EQ(s->bounceCount, 0) << "no bounce";
        bool sawEffect = false;
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        sawEffect = call.owner == 1 && call.effect == 89;
        EXPECT_TRUE(sawEffect);
        EXPECT_NEAR(s->Position().z, kEndZ, 1e-3f);
        s->Retire();
    }
}

TEST_F(Et0004Test, AnOwnerThatRetiresEndsTheShotThatFrame)
{
    et0000* other = Make<et0000>(et0000::kId);
    ASSERT_NE(other, nullptr);
    auto* s = Make<et0004>(et0004::kId);
    ASSERT_NE(s, nullptr);
    ShotRecord r;
    r.owner.Set(other);
    r.attackType = 1;
    r.velocity = Dir(0, 0, 0.1f);
    s->Fire(r, 90, At(0, 0, -100));
    Step(*s);
    EXPECT_EQ(s->shot.Owner(), other);
    other->Retire();
    Step(*s);
    EXPECT_EQ(s->shot.Owner(), nullptr);
    EXPECT_GT(s->lingerTimer, 0.0f);
    // The record's copy follows its own reference.
    ShotRecord copy = r;
    EXPECT_EQ(copy.Owner(), r.Owner());
}

TEST_F(Et0004Test, AMissingEffectBankRetiresTheShotAtOnce)
{
    EspManager::ReleaseBank(0x30003, 1);
    et0004* s = Fire(217, At(0, 0, -100), Dir(0, 0, 0.1f));
    ASSERT_NE(s, nullptr);
    Step(*s);
    EXPECT_TRUE(s->IsRetired());
    EXPECT_FLOAT_EQ(s->lingerTimer, 0.0f) << "without the end";
}

TEST_F(Et0004Test, RicochetShotsFlyAndEndAtWallsButNeverDamage)
{
    Enemy(At(0, 0, 0));
    // As the enemies' ricochet fires it.
    et0004* s = Fire(1, At(-4, 0, 0), Dir(1, 0, 0), 90, 30.0f);
    ASSERT_NE(s, nullptr);
    s->SetAttackDelay(2.0f);
    s->SetEndOnWall();
    s->attackDisabled = 1;
    EXPECT_EQ(s->attackDisabled, 1);
    EXPECT_EQ(s->endOnWall, 1);
    int hits = 0;
    int f = 0;
    for (; f < 40 && s->lingerTimer <= 0.0f; ++f) {
        enemyBody.hit = 0;
        Step(*s);
        hits += enemyBody.hit != 0 ? 1 : 0;
    }
    EXPECT_EQ(hits, 0);
    EXPECT_GT(s->lingerTimer, 0.0f) << "ended at the wall";
    EXPECT_EQ(s->bounceCount, 0);
}

// Types 76 and 77 take the player's current weapon's bank: its fire
// effect (44, 38) and the shot's own bank; without a weapon neither.
TEST_F(Et0004Test, TheWeaponTypesTakeTheCurrentWeaponsBank)
{
    struct {
        int type;
        std::uint32_t weapon;
        int effect;
    } const cases[] = {{76, 0x30003, 44}, {77, 0x30003, 38}, {76, cPlayerRecord::kNoWeaponBank, -1}};
    for (const auto& c : cases) {
        gPlayerRecord.weaponBank.store(c.weapon);
        const int before = EspManager::EffectCallCount();
        et0004* s = Fire(c.type, At(0, 0, -100), Dir(0, 0, 0.1f));
        ASSERT_NE(s, nullptr);
        ASSERT_GE(EspManager::EffectCallCount(), before);
        if (c.effect >= 0) {
            EXPECT_EQ(EspManager::LastEffectCall().owner, c.weapon) << c.type;
            EXPECT_EQ(EspManager::LastEffectCall().effect, c.effect) << c.type;
            EXPECT_EQ(s->effectBank, c.weapon) << c.type;
        } else {
            if (EspManager::EffectCallCount() != before) {
                EXPECT_NE(EspManager::LastEffectCall().effect, 44) << "no weapon, no weapon effect";
            }
            EXPECT_EQ(s->effectBank, et0004::kNoBank);
        }
        EXPECT_EQ(s->endOnWall, 1) << c.type;
        s->Retire();
    }
    gPlayerRecord.weaponBank.store(cPlayerRecord::kNoWeaponBank);
}

} // namespace et0004_test
