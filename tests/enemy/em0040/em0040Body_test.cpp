// The em0040's body from frame to frame and what it knows of the player:
// the crowd spacing by the targets nearer to the player, the warp point
// before a wall or in the air, gravity falling and rising and the hover,
// the snap onto a ledge under half a unit, the fade with the camera near,
// the timed state under accessory 7 and the sequence attacks' types and
// knock values by variant.

#include "enemy/em0040/Em0040World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/cAtHit.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// Clear of the battle room's mound (z 3 to 7) and its walls (x and z 30).
constexpr float kOpenZ = -15.0f;
constexpr float kWallX = demodata::kBattleHalfSize;
constexpr int kSwingMotion = 0x3f0;

// A 30-frame motion whose sequence holds one attack window of the kind on
// bone 0 over all its frames.
std::vector<fixtures::DatMember> SwingMembers(std::int16_t kind)
{
    fixtures::MotSpec m;
    m.frameCount = 30;
    fixtures::SeqSpec s;
    fixtures::SeqWindowSpec w;
    w.start = 0.0f;
    w.end = 30.0f;
    w.kind = kind;
    w.bone = 0;
    w.size[0] = w.size[1] = w.size[2] = 1.0f;
    s.windows.push_back(w);
    return {{"em0040_3f0.mot", "mot", fixtures::WriteMot(m)}, {"em0040_3f0_0.seq", "seq", fixtures::WriteSeq(s)}};
}

// Objects of the world's moved onto the main list, erased from it (and so
// deleted) at the end.
struct cListed {
    std::vector<cObjListBase::cNode*> nodes;
    void Take(cArmouredWorld& world, cObj* o)
    {
        std::erase(world.made, o);
        HwLockGuard hold(ObjManager::Lock());
        nodes.push_back(ObjManager::List(kObjListMain).Insert(o, false));
    }
    ~cListed()
    {
        HwLockGuard hold(ObjManager::Lock());
        for (cObjListBase::cNode* n : nodes)
            ObjManager::List(kObjListMain).Erase(n);
    }
};

class Em0040BodyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player = world.Player(At(0.0f, kOpenZ));
        ASSERT_NE(player, nullptr);
    }
    em0040* Standing(const D3DXVECTOR4& at)
    {
        em0040* e = world.Enemy(em0040::kFirstId, 6, 0, at);
        if (e != nullptr)
            e->timeScale = 1.0f;
        return e;
    }
    cArmouredWorld world;
    cGameObj* player = nullptr;
};

TEST_F(Em0040BodyTest, TheSpacingIsSixtyFourForAnyNearerTarget)
{
    em0040* e = Standing(At(10.0f, kOpenZ));
    ASSERT_NE(e, nullptr);
    e->ResetFrame();
    // The others on the object manager's main list, where the snapshot
    // looks; the list deletes them.
    cListed listed;
    em0040* others[3] = {};
    for (em0040*& o : others) {
        o = Standing(At(0.0f, kOpenZ));
        ASSERT_NE(o, nullptr);
        o->ResetFrame();
        listed.Take(world, o);
    }
    for (int nearer = 0; nearer <= 3; ++nearer) {
        SCOPED_TRACE(nearer);
        // So many 3 units from the player, the rest 20.
        for (int i = 0; i < 3; ++i)
            others[i]->Position() = At(i < nearer ? -3.0f : -20.0f, kOpenZ + static_cast<float>(i) * 0.5f);
        ObjManager::SnapshotTargets();
        e->UpdatePlayerRange();
        EXPECT_EQ(e->closerTargets, nearer);
        EXPECT_FLOAT_EQ(e->spacingDistSq, nearer == 0 ? 1.44f : 64.0f);
        EXPECT_NEAR(e->playerDistSq, 100.0f, 1e-3f);
    }
}

TEST_F(Em0040BodyTest, AWarpPointStopsBeforeTheWallAndWithoutGroundIsTheOffsetPoint)
{
    em0040* e = Standing(At(0.0f, kOpenZ));
    ASSERT_NE(e, nullptr);
    // Round a player 2 units from the wall about half the offsets pass it.
    const D3DXVECTOR4 c = At(kWallX - 2.0f, kOpenZ);
    player->Position() = c;
    int clipped = 0;
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        // The offset the pick draws.
        cRandom draws(gRandom);
        const float ox = 6.0f * draws.RangeFloat(-1.0f, 1.0f), oz = 6.0f * draws.RangeFloat(-1.0f, 1.0f);
        D3DXVECTOR4 out;
        e->PickWarpPoint(&out, 0);
        EXPECT_NEAR(out.y, 0.0f, 1e-3f) << "on the floor";
        if (c.x + ox < kWallX) {
            EXPECT_NEAR(out.x, c.x + ox, 1e-3f);
            EXPECT_NEAR(out.z, c.z + oz, 1e-3f);
            continue;
        }
        // On the way to the offset, 0.3 short of the wall.
        ++clipped;
        const float len = std::hypot(ox, oz);
        const float t = (kWallX - c.x) / ox * len - 0.3f;
        EXPECT_NEAR(out.x, c.x + ox / len * t, 2e-3f);
        EXPECT_NEAR(out.z, c.z + oz / len * t, 2e-3f);
    }
    EXPECT_GT(clipped, 8);
    // Five units over the floor no ground lies within one unit below: the
    // point is the plain offset at the centre's level.
    player->Position() = At(0.0f, 5.0f, kOpenZ);
    for (int i = 0; i < 16; ++i) {
        cRandom draws(gRandom);
        const float ox = 6.0f * draws.RangeFloat(-1.0f, 1.0f), oz = 6.0f * draws.RangeFloat(-1.0f, 1.0f);
        D3DXVECTOR4 out;
        e->PickWarpPoint(&out, 0);
        EXPECT_NEAR(out.x, ox, 1e-4f) << i;
        EXPECT_NEAR(out.y, 5.0f, 1e-4f) << i;
        EXPECT_NEAR(out.z, kOpenZ + oz, 1e-4f) << i;
    }
}

TEST_F(Em0040BodyTest, FallingTakesAThirdOfGravityRisingAllOfItAndTheHoverHoldsBoth)
{
    struct cCase {
        float vy;
        int fullGravity;
        float hover;
        float vyAfter;
    };
    const cCase cases[] = {
        {0.0f, 0, 0.0f, -0.0035f},
        {-0.2f, 0, 0.0f, -0.2035f},
        {0.1f, 0, 0.0f, 0.09f},
        {-0.2f, 1, 0.0f, -0.21f},
        {0.1f, 0, 3.0f, 0.1f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vy << " " << c.fullGravity << " " << c.hover);
        em0040* e = Standing(At(0.0f, 3.0f, kOpenZ));
        ASSERT_NE(e, nullptr);
        e->velocity = D3DXVECTOR4(0.0f, c.vy, 0.0f, 1.0f);
        e->fullGravity = c.fullGravity;
        e->hoverTime = c.hover;
        e->gravityOn = 1;
        e->ApplyVelocity();
        EXPECT_NEAR(e->velocity.y, c.vyAfter, 1e-6f);
        EXPECT_NEAR(e->Position().y, 3.0f + (c.hover > 0.0f ? 0.0f : c.vyAfter), 1e-5f);
    }
}

TEST_F(Em0040BodyTest, AStandingOneSnapsOntoALedgeUnderHalfAUnit)
{
    struct cCase {
        float height;
        int standing;
        int landed;
    };
    const cCase cases[] = {
        {0.4f, 1, 1},
        {0.6f, 1, 0},
        // Not standing, it falls onto the floor of itself.
        {0.4f, 0, 0},
        {-0.05f, 0, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.standing);
        em0040* e = Standing(At(0.0f, kOpenZ));
        ASSERT_NE(e, nullptr);
        e->ResetFrame();
        e->Position() = At(0.0f, c.height, kOpenZ);
        e->previousPosition = e->Position();
        e->UpdateMatrices();
        e->groundFlag = c.standing;
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(e->UpdateGround(), c.landed);
        EXPECT_EQ(e->groundFlag, c.landed);
        EXPECT_NEAR(e->Position().y, c.landed != 0 ? 0.0f : c.height, 1e-4f);
    }
}

TEST_F(Em0040BodyTest, TheCameraWithinTwoUnitsFadesItToAThirdInSevenFrames)
{
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    em0040* e = Standing(At(0.0f, kOpenZ));
    ASSERT_NE(e, nullptr);
    const cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    camera->View().Set(D3DXVECTOR4(at.x + 1.5f, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
    int frames = 0;
    while (e->alpha > 0.3f + 1e-4f && frames < 20) {
        e->UpdateFade();
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    e->UpdateFade();
    EXPECT_NEAR(e->alpha, 0.3f, 1e-4f) << "held at the floor";
    EXPECT_NEAR(e->occludedAlpha, e->alpha, 1e-6f);
    // Farther than two units it comes back.
    camera->View().Set(D3DXVECTOR4(at.x + 2.5f, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
    e->UpdateFade();
    EXPECT_NEAR(e->alpha, 0.4f, 1e-4f);
    CameraManager::Release();
}

// Accessory 7 worn: a player within 50 units fills the gauge that starts
// the power-up, and a running timed state never ends while it is worn;
// taken off, the state runs out.
TEST_F(Em0040BodyTest, TheTimedStateHoldsWhileAccessorySevenIsWorn)
{
    struct cSlotsBack {
        WeaponSetState saved = gGameProgress.weaponSets;
        ~cSlotsBack() { gGameProgress.weaponSets = saved; }
    } slotsBack;
    em0040* e = Standing(At(0.0f, kOpenZ + 49.0f));
    ASSERT_NE(e, nullptr);
    e->UpdateTimedState();
    EXPECT_LT(e->timedStateGauge, 1000.0f) << "no accessory";
    ASSERT_GE(gGameProgress.weaponSets.EquipAccessory(0, cEnemyObj::kTimedAccessory), 0);
    e->UpdateTimedState();
    EXPECT_FLOAT_EQ(e->timedStateGauge, 99999.0f);
    e->timedStateGauge = 0.0f;
    e->Position() = At(0.0f, kOpenZ + 51.0f);
    e->UpdateTimedState();
    EXPECT_FLOAT_EQ(e->timedStateGauge, 0.0f) << "farther than 50 units";

    ASSERT_NE(e->BeginTimedState(10), 0);
    for (int i = 0; i < 100; ++i)
        e->UpdateTimedState();
    EXPECT_NE(e->timedStateActive, 0u) << "held while worn";
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    for (int i = 0; i < 3; ++i)
        e->UpdateTimedState();
    EXPECT_EQ(e->timedStateActive, 0u) << "ran out once taken off";
}

TEST(Em0040SwingsTest, OnlyTheLightVariantsSwingsCarryAKnockValue)
{
    struct cCase {
        std::uint32_t id;
        std::int16_t kind;
        float knockImmune;
        int type;
        float knock;
    };
    const cCase cases[] = {
        {em0040::kFirstId, 1, 0.0f, 343, 90.0f},   {em0040::kEm0041, 2, 0.0f, 345, 90.0f},
        {em0040::kFirstId, 3, 0.0f, 346, 0.0f},    {em0040::kFirstId, 4, 0.0f, 331, 90.0f},
        {em0040::kFirstId, 9, 0.0f, 342, 90.0f},   {em0040::kFirstId, 1, 5.0f, 343, 0.0f},
        {em0040::kEm0042, 1, 0.0f, 343, 0.0f},     {em0040::kEm0043, 1, 0.0f, 343, 0.0f},
        {em0040::kEm0043, 4, 0.0f, 331, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " kind " << c.kind);
        cArmouredWorld world{SwingMembers(c.kind)};
        ASSERT_TRUE(world.packsReady);
        ASSERT_NE(world.Player(At(0.0f, kOpenZ)), nullptr);
        em0040* e = world.Enemy(c.id, 6, 0, At(5.0f, kOpenZ));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->knockImmuneTimer = c.knockImmune;
        ASSERT_EQ(e->PlayMotion(kSwingMotion, 0.0f, 0, true, 0), 1);
        e->UpdateSeqAttacks();
        const cAtHit& v = e->seqAttackVolume(0);
        EXPECT_NE(v.active, 0);
        EXPECT_EQ(v.attackType, c.type);
        EXPECT_FLOAT_EQ(v.attackValue, c.knock);
        EXPECT_EQ(e->seqAttackVolume(1).active, 0);
    }
}

} // namespace
