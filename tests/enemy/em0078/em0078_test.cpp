// The giant em0078 on a body of the em0070 family's demo model packed as
// "em0078.dat": without a carrier the ride stands; on the demo game's
// carrier it flies the carrier's path and fires on its word.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0070.h"
#include "demodata/DemoGm004f.h"
#include "enemy/CourseEnemyWords.h"
#include "enemy/em0078.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/cModelMesh.h"
#include "obj/cLookAtCtrl.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

#include "obj/HitInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using enemytest::At;

struct cHitLists {
    cHitLists()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
    }
    ~cHitLists()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
};

struct cEm0078World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    cEm0078World()
    {
        packReady = ready && AddPack(demodata::Em0070Pack("em0078"), "em0078.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0078World()
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    // The carrier on the demo game's pack (its own pack, as a load area
    // gives it), set up; null when it does not load.
    gm004f* Carrier(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm004f::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = gm004f::kId;
        made.push_back(o);
        gm004f* ride = AsGm004f(o);
        if (ride == nullptr)
            return nullptr;
        spawn.ApplyTo(*ride);
        // Kept with the packs, which outlive the objects.
        const fixtures::Bytes& pack = *extraPacks.emplace_back(std::make_unique<fixtures::Bytes>(demodata::Gm004fPack()));
        ride->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        ride->buildContext = &ObjManager::BuildContext();
        return ride->Init() != 0 ? ride : nullptr;
    }
    em0078* Giant()
    {
        ObjSpawnInfo spawn;
        spawn.position = At(0, 0, 0);
        return AsEm0078(Make(em0078::kId, spawn, true));
    }
};

class Em0078Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }
    cEm0078World world;
};

TEST_F(Em0078Test, ItIsMadeEighteenTimesTheSizeRidingWithFifteenThousand)
{
    Hw::cDebugCapture log;
    em0078* e = world.Giant();
    ASSERT_NE(e, nullptr) << log.Text();
    EXPECT_EQ(e->hp, 15000);
    EXPECT_EQ(e->maxHp, 15000);
    EXPECT_FLOAT_EQ(e->Scale().x, em0078::kBodyScale);
    EXPECT_EQ(e->action, 0);
    EXPECT_EQ(e->IsFinished(), 0) << "nothing sets finishReady";
    ASSERT_NE(world.Player(At(0, 0, 40)), nullptr);
    enemytest::cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, 0) << "no carrier: the ride stands";
    e->ForceDeath(0);
    EXPECT_EQ(e->action, 4);
    EXPECT_EQ(e->hp, 0);
}

// Init's lock-on record is em0070's, the head looks with bones 6 and 87,
// and the recoil layer runs at the body's time scale.
TEST_F(Em0078Test, ItsLockOnHeadLookAndRecoilFollowTheBody)
{
    em0078* e = world.Giant();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->aimFloatA, 5.0f);
    EXPECT_FLOAT_EQ(e->aimFloatB, 1.0f);
    EXPECT_FLOAT_EQ(e->aimFloatC, 4.5f);
    EXPECT_EQ(e->headLook().bone, 6);
    EXPECT_EQ(e->headLook().secondBone, 87);
    e->addMotion().SetSpeed(1.0f);
    e->addMotionOn = 1;
    e->timeScale = 0.5f;
    e->UpdateAddMotion();
    EXPECT_FLOAT_EQ(e->addMotion().Speed(), 0.5f);
}

// However the player stands, a shot leaves at most 45 degrees off the
// body's forward axis, at speed 10.
TEST_F(Em0078Test, AShotLeavesAtMostFortyFiveDegreesOffForward)
{
    D3DXMATRIX world;
    D3DXMatrixScaling(&world, 18.0f, 18.0f, 18.0f);
    const D3DXVECTOR4 from(0.0f, 0.0f, 0.0f, 1.0f);
    struct Case {
        const char* name;
        D3DXVECTOR4 target;
        float angle;
    };
    const Case cases[] = {{"ahead", D3DXVECTOR4(0, 0, 10, 1), 0.0f},
                          {"30 degrees aside", D3DXVECTOR4(5.0f, 0, 8.660254f, 1), 0.5235988f},
                          {"aside", D3DXVECTOR4(10, 0, 0, 1), em0078::kShotCone},
                          {"behind", D3DXVECTOR4(1, 0, -10, 1), em0078::kShotCone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const D3DXVECTOR4 d = em0078::ShotDirection(world, from, c.target);
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        EXPECT_NEAR(len, 10.0f, 1e-3f);
        EXPECT_NEAR(std::acos(std::clamp(d.z / len, -1.0f, 1.0f)), c.angle, 1e-3f);
    }
}

TEST_F(Em0078Test, TheFadeGoesOutOnlyWithinTwoOfABone)
{
    struct Case {
        float d;
        bool dead;
        float target;
    };
    const Case cases[] = {{1.9f, false, 0.0f}, {2.0f, false, 0.3f}, {2.9f, false, 0.3f},
                          {3.0f, false, 1.0f}, {1.0f, true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_FLOAT_EQ(em0078::FadeTarget(c.d * c.d, c.dead), c.target);
    }
    EXPECT_FLOAT_EQ(em0078::FadeStep(1.0f, 0.0f), 0.9f);
    EXPECT_FLOAT_EQ(em0078::FadeStep(0.35f, 0.3f), 0.3f) << "snapped when closer than a step";
    EXPECT_FLOAT_EQ(em0078::FadeStep(0.3f, 1.0f), 0.4f);
}

// Hurt but alive it starts no action of its own (hits only damage it), and
// the carrier's end word, once set, is never cleared by the class.
TEST_F(Em0078Test, HurtItKeepsRidingAndTheCarrierWordStays)
{
    em0078* e = world.Giant();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0, 0, 40)), nullptr);
    e->hp = 9000;
    EXPECT_EQ(CourseEnemyWords::Escaped(e), 0);
    e->carrierDone = 1;
    EXPECT_EQ(CourseEnemyWords::Escaped(e), 1) << "the room's escaped word";
    for (int n = 0; n < 120; ++n)
        enemytest::cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, 0);
    EXPECT_EQ(e->hp, 9000);
    EXPECT_EQ(e->carrierDone, 1) << "kept as specified";
    // The death retires it on the game's clock.
    e->ForceDeath(0);
    int frames = 0;
    while (!e->IsRetired() && frames < 400) {
        enemytest::cSoldierWorld::Step(*e);
        ++frames;
    }
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(e->defeated, 1);
    EXPECT_GE(frames, 240);
}

// The player's hit stops it for the attack's frames and no longer: once
// they have run out, the next blow lands.
TEST_F(Em0078Test, ItTakesThePlayersNextBlowOnceTheHitStopHasRunOut)
{
    em0078* e = world.Giant();
    ASSERT_NE(e, nullptr);
    cGameObj* player = world.Player(At(0, 0, 40));
    ASSERT_NE(player, nullptr);
    HitInfo blow;
    blow.type = 13;
    blow.damage = 100;
    blow.attacker = player;
    const int full = e->hp;
    ASSERT_EQ(e->TakeHit(blow, 1), 1);
    const int hurt = e->hp;
    EXPECT_LT(hurt, full);
    EXPECT_GT(e->hitStopLength, 1.0f) << "type 13 stops it";
    EXPECT_EQ(e->TakeHit(blow, 1), 0) << "within the hit stop";
    EXPECT_EQ(e->hp, hurt);
    for (int n = 0; n < 12; ++n)
        enemytest::cSoldierWorld::Step(*e);
    EXPECT_EQ(e->TakeHit(blow, 1), 1) << "after it";
    EXPECT_EQ(e->hp, hurt - (full - hurt));
}

// On the demo game's carrier (its pack as the carrier's own, type 11's
// own path): each frame the giant stands at the carrier's carry point, fires
// at the player on the frame after the carrier's word says so (fire on),
// and once the path is flown the carrier's end word is set. Its glowing
// meshes breathe as the em0070's do.
TEST_F(Em0078Test, ItRidesItsCarriersPathFiringOnItsWordUntilTheEnd)
{
    ASSERT_NE(world.Player(At(0, 0, 40)), nullptr);
    em0078* e = world.Giant();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->carrier.Get(), nullptr) << "the world has no load area for the carrier";
    Hw::cDebugCapture log;
    gm004f* ride = world.Carrier(At(0, 0, 0));
    ASSERT_NE(ride, nullptr) << log.Text();
    e->BoardCarrier(ride);
    ASSERT_EQ(AsGm004f(e->carrier.Get()), ride);
    EXPECT_EQ(ride->motionType, gm004f::kPathType);
    EXPECT_EQ(ride->selfStep, 0) << "the rider steps it";
    ride->fireEnable = 1;
    int frames = 0, pulses = 0;
    bool pending = false, followed = true, shotOnTime = true;
    while (e->carrierDone == 0 && frames < 3000) {
        const int before = e->shotsFired;
        enemytest::cSoldierWorld::Step(*e);
        ++frames;
        if (e->shotsFired != before + (pending ? 1 : 0))
            shotOnTime = false;
        pending = ride->IsFireTime() != 0;
        pulses += pending ? 1 : 0;
        D3DXVECTOR4 at = e->Position();
        if (ride->GetCarryPos(&at) != nullptr &&
            (std::fabs(at.x - e->Position().x) > 1e-3f || std::fabs(at.z - e->Position().z) > 1e-3f))
            followed = false;
    }
    EXPECT_EQ(e->carrierDone, 1) << frames;
    EXPECT_TRUE(followed) << "at the carry point each frame";
    EXPECT_TRUE(shotOnTime) << "a shot the frame after each word, none else";
    EXPECT_GE(pulses, 1);
    EXPECT_EQ(e->shotsFired, pulses) << "every word answered";
    EXPECT_EQ(e->action, 0) << "still riding";
    // The pulse's glow value on its meshes.
    const float value = std::sin(e->pulsePhase) * 0.5f + 0.7f;
    for (int m : {0, 3, 6, 9}) {
        if (cModelMesh* mesh = e->GetMesh(m)) {
            EXPECT_NEAR(mesh->DrawState()->float40, value, 1e-5f) << m;
        }
    }
    ASSERT_NE(e->GetMesh(9), nullptr);
}

} // namespace
