// The riding shot (et0500): the splash where it drops through height 0,
// the acceleration and its cap, the first frame, the end after a hit and
// the two frames without a volume, the homing on a target found at launch
// and the target dropped when it goes.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0500.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace et0500_test {

// Fires et0500 shots through the real hit lists, effect manager and target manager, and checks
// their motion and how they end. Shot fills a launch record and starts the shot; Step then runs
// one whole frame, the object's updates first and the hit checks after. What the checks find in
// one frame is therefore acted on by the shot in the next. The fixture starts the hit lists and
// the effect bank before a shot exists.
D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}
float Speed(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

struct Et0500Test : effectobj_test::cCoreFixture {
    fixtures::Bytes bank = demodata::WeaponBank({3});
    bool espReady = false;
    et0000* owner = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        EspManager::Init(&env.heap);
        espReady = true;
        EspManager::RegisterBank(et0500::kRoomBank, "r500", bank.data(), static_cast<std::uint32_t>(bank.size()));
        AtHitList::Startup();
        DmgWkList::Startup();
        owner = Make<et0000>(et0000::kId);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        if (espReady)
            EspManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    et0500* Shot(const D3DXVECTOR4& from, const D3DXVECTOR4& velocity, int life = 60)
    {
        auto* s = Make<et0500>(et0500::kId);
        if (s == nullptr)
            return nullptr;
        ShotRecord r;
        r.owner.Set(owner);
        r.attackType = et0500::kRoomKind;
        r.radius = 1.0f;
        r.power = 1000.1f;
        r.velocity = velocity;
        s->Start(r, life, from);
        return s;
    }
    // The hit checks must follow PostUpdate, since the tests count on a hit being seen by the
    // shot's next Update and not in the same frame.
    static void Step(et0500& s)
    {
        s.PreUpdate();
        s.Update();
        s.PostUpdate();
        RunHitChecks();
        HitPhaseMain();
    }
};

TEST_F(Et0500Test, ItEndsWithASplashWhereItCrossesHeightZero)
{
    Hw::cDebugCapture log;
    // Started a tenth behind its start, 1.5 down a frame from 2.0: at the
    // start after the first frame, 0.5 after the second, -1.0 after the
    // third.
    et0500* s = Shot(At(0, 2.0f, 0), D3DXVECTOR4(0, -1.5f, 1.5f, 0));
    ASSERT_NE(s, nullptr);
    int frames = 0;
    // A running linger timer marks the end of the flight. The limit of 10 makes a shot that never
    // ends fail the count below instead of hanging.
    while (s->lingerTimer <= 0.0f && frames < 10) {
        Step(*s);
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "found at the start of the frame after the crossing";
    // The third frame left it at -1.0; the fourth puts it back on the height-0 plane.
    EXPECT_NEAR(s->Position().y, 0.0f, 1e-4f);
    // On the line from the launch point (0, 2, 0) at 45 degrees.
    EXPECT_NEAR(s->Position().z - s->launchPoint.z, 2.0f, 1e-3f);
    EXPECT_NE(log.Text().find("[et0500] splash"), std::string::npos);
    EXPECT_EQ(s->hp, et0500::kExpiredMark);
    // A shot launched at or below 0 never splashes.
    et0500* low = Shot(At(0, 0.0f, 0), D3DXVECTOR4(0, -1.0f, 1.0f, 0));
    ASSERT_NE(low, nullptr);
    for (int f = 0; f < 5; ++f)
        Step(*low);
    EXPECT_FLOAT_EQ(low->lingerTimer, 0.0f);
}

TEST_F(Et0500Test, AccelerationIsTimes114AFrameUpTo100)
{
    // Height 50 and a level path keep the splash out of this test.
    et0500* s = Shot(At(0, 50, 0), D3DXVECTOR4(0, 0, 30.0f, 0));
    ASSERT_NE(s, nullptr);
    s->SetAcceleration(1.14f, 100.0f);
    Step(*s);
    // 3.42 forward from 3.0 behind gives 0.42: the acceleration already counts in the first frame,
    // but not in the distance it starts behind.
    EXPECT_NEAR(s->Position().z, 0.1f * 30.0f * 1.14f - 3.0f, 1e-3f)
        << "the first frame a tenth (it starts a tenth behind its start)";
    // The first frame takes nothing from the life of 60.
    EXPECT_FLOAT_EQ(s->life, 60.0f);
    float speed = Speed(s->worldVelocity);
    EXPECT_NEAR(speed, 34.2f, 1e-3f);
    // From 34.2 the speed is about 97.6 after eight more frames and meets the cap in the ninth, so
    // the last three show that it holds there.
    for (int f = 0; f < 12; ++f) {
        Step(*s);
        const float next = Speed(s->worldVelocity);
        EXPECT_LE(next, 100.0f + 1e-3f);
        EXPECT_NEAR(next, std::fmin(speed * 1.14f, 100.0f), 1e-2f);
        speed = next;
    }
    EXPECT_NEAR(speed, 100.0f, 1e-3f);
}

TEST_F(Et0500Test, AHitEndsItTheNextFrameAndNoVolumeIsBuiltForTwoFrames)
{
    cDmgWk body;
    auto* enemy = Make<et0000>(et0000::kId);
    ASSERT_NE(enemy, nullptr);
    // The sphere spans z 0 to 2 and the shot has radius 1, so they touch in the first frame
    // without the shot having to travel.
    body.SetSphere(1, &enemy->hitOwner, cGameObj::kNoBone, At(0, 50, 1.0f), 1.0f);
    et0500* s = Shot(At(0, 50, 0), D3DXVECTOR4(0, 0, 0.1f, 0));
    ASSERT_NE(s, nullptr);
    Step(*s);
    ASSERT_NE(body.hit, 0) << "the capsule reaches the body";
    Step(*s);
    EXPECT_GT(s->lingerTimer, 0.0f);
    EXPECT_FLOAT_EQ(s->hitDelay, 2.0f);
    // Cleared by hand, so that a volume built in the next frame would show as a new hit.
    body.hit = 0;
    Step(*s);
    EXPECT_EQ(body.hit, 0);
    // The body is a local and must leave the list before it goes out of scope.
    DmgWkList::Remove(&body);
}

TEST_F(Et0500Test, ItHomesOnTheTargetFoundAtLaunchAndDropsItWhenItGoes)
{
    auto* e = Make<et0000>(et0000::kId);
    ASSERT_NE(e, nullptr);
    // 2 across at 60 ahead is about 1.9 degrees off the shot's path, well inside the 10 degree
    // limit.
    e->Position() = e->centre = At(2.0f, 50, 60);
    e->hp = 10;
    e->flags.fetch_or(cObj::kFlagTargetable);
    e->UpdateMatrices();
    TargetManager::Add(e);
    // The target has to be in the manager before the launch, because the shot already holds it
    // when Start returns.
    TargetManager::Update();
    et0500* s = Shot(At(0, 50, 0), D3DXVECTOR4(0, 0, 5.0f, 0));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Target(), e) << "within 10 degrees ahead";
    Step(*s);
    Step(*s);
    EXPECT_GT(s->worldVelocity.x, 0.0f) << "turned toward it";
    // Homing turns the velocity and leaves its length at 5.
    EXPECT_NEAR(Speed(s->worldVelocity), 5.0f, 1e-3f);
    e->Retire();
    Step(*s);
    EXPECT_EQ(s->Target(), nullptr);
    // The sideways part vanishes with the target, so the turn was never written into the shot's
    // own velocity.
    EXPECT_NEAR(s->worldVelocity.x, 0.0f, 1e-5f) << "straight on along its own velocity";
    EXPECT_NEAR(s->worldVelocity.z, 5.0f, 1e-4f);
}

} // namespace et0500_test
