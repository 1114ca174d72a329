// The seeker (et0008) toward a stand-in target on the z axis: its step by
// the launch distance, the first update that only aims, no overshoot, the
// arrival effect and the optional touch, the 30-frame linger, and a target
// that retires taking the seeker with it.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0008.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "hit/cAtHit.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

namespace et0008_test {

// The speed is the distance times 0.0666667, but any product below 2.25 is replaced by 1.5. So 33
// gives 2.2 and becomes 1.5, while 34 gives about 2.267 and is kept; these two rows pin the
// threshold from both sides.
TEST(Et0008Speed, AFifteenthOfTheDistanceOrOnePointFiveBelowTwoPointTwoFive)
{
    struct Case {
        float distance, speed;
    } cases[] = {{0.0f, 1.5f}, {15.0f, 1.5f}, {30.0f, 1.5f}, {33.0f, 1.5f}, {34.0f, 34.0f * 0.0666667f},
                 {45.0f, 3.0f}, {90.0f, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(et0008::SpeedFor(c.distance), c.speed, 1e-4f);
    }
}

struct Et0008Test : effectobj_test::cCoreFixture {
    fixtures::Bytes bank = demodata::WeaponBank({7, 9, 28});
    // Set once the effect manager is started, so TearDown shuts down only what SetUp got as far as
    // starting.
    bool espReady = false;

    void SetUp() override
    {
        // The base fixture comes first because the effect manager is then started on env.heap.
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        EspManager::Init(&env.heap);
        espReady = true;
        // The registered bytes belong to the fixture, so they outlive the registration, which ends
        // in TearDown.
        EspManager::RegisterBank(et0008::kCoreBank, "core", bank.data(), static_cast<std::uint32_t>(bank.size()));
    }
    void TearDown() override
    {
        if (espReady)
            EspManager::Shutdown();
        // The objects go before the heaps their models were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // The target never gets a frame of its own in these tests, so its matrices are built here by
    // hand to match the position just set.
    et0000* TargetAt(float z)
    {
        auto* t = Make<et0000>(et0000::kId);
        if (t != nullptr) {
            t->lockOnBone = -1;
            t->Position() = D3DXVECTOR4(0.0f, 0.0f, z, 1.0f);
            t->UpdateMatrices();
        }
        return t;
    }
    // Advances the seeker alone, outside the object manager, so the target stays where TargetAt
    // put it and a count of calls is a count of frames.
    static void Frame(et0008& s)
    {
        s.Update();
        s.PostUpdate();
    }
};

TEST_F(Et0008Test, TheSeekerStepsByItsLaunchDistanceAndNeverOvershoots)
{
    // 30 / 15 is 2, below 2.25, so the step is 1.5; 45 / 15 is 3 and stands.
    struct Case {
        float distance, step;
    } cases[] = {{30.0f, 1.5f}, {45.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        et0000* target = TargetAt(c.distance);
        auto* s = Make<et0008>(et0008::kId);
        ASSERT_TRUE(target != nullptr && s != nullptr);
        D3DXVECTOR4 aim;
        // The limit is the point the target itself offers, not c.distance, so the overshoot check
        // holds wherever that point lies.
        target->GetTargetPos(&aim);
        s->Launch(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), target, 0);
        Frame(*s);
        EXPECT_FLOAT_EQ(s->Position().z, 0.0f) << "the first update only aims";
        float last = 0.0f;
        int updates = 0;
        // The cap ends the loop for a seeker that never arrives; the check on arrived below then
        // fails instead of the test hanging.
        while (s->arrived == 0 && updates < 60) {
            Frame(*s);
            ++updates;
            const float moved = s->Position().z - last;
            last = s->Position().z;
            // A full step is demanded only while more than one step is left, since the last move
            // may be cut short to land on the target.
            if (s->arrived == 0 && aim.z - last > c.step) {
                EXPECT_NEAR(moved, c.step, 1e-3f) << updates;
            }
            EXPECT_LE(s->Position().z, aim.z + 1e-4f) << "never past the target";
        }
        EXPECT_EQ(s->arrived, 1);
        EXPECT_EQ(EspManager::LastEffectCall().effect, et0008::kArrivalEffect);
        EXPECT_FLOAT_EQ(s->life, et0008::kArrivedLife);
        EXPECT_EQ(s->AttackVolume()->attackType, 0) << "without the flag only the effect";
        int linger = 0;
        // Arrival sets the remaining life anew, so this count starts from the arrival frame and
        // does not depend on how long the flight took.
        while (!s->IsRetired() && linger < 100) {
            Frame(*s);
            ++linger;
        }
        EXPECT_EQ(linger, 30);
    }
}

TEST_F(Et0008Test, WithTheFlagTheArrivalTouchesTheTargetWithAZeroPowerVolume)
{
    // Three units away the speed is the lower value 1.5, so one aiming frame and two moves are
    // enough, well within the ten allowed.
    et0000* target = TargetAt(3.0f);
    auto* s = Make<et0008>(et0008::kId);
    ASSERT_TRUE(target != nullptr && s != nullptr);
    s->Launch(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), target, 1);
    for (int f = 0; f < 10 && s->arrived == 0; ++f)
        Frame(*s);
    // Fatal, because the volume's values below describe the touch made on arrival.
    ASSERT_EQ(s->arrived, 1);
    EXPECT_EQ(s->AttackVolume()->attackType, et0008::kAttackType);
    EXPECT_EQ(s->AttackVolume()->power, 0);
    EXPECT_FLOAT_EQ(s->AttackVolume()->radius, 0.3f);
}

TEST_F(Et0008Test, ATargetThatRetiresTakesTheSeekerAtOnceAndANullOneLaunchesNothing)
{
    et0000* target = TargetAt(40.0f);
    auto* s = Make<et0008>(et0008::kId);
    ASSERT_TRUE(target != nullptr && s != nullptr);
    s->Launch(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), target, 0);
    // One frame aims and one moves. At 40 units the step is about 2.67, so the seeker is still far
    // off when the target retires, and its own end cannot come from an arrival.
    Frame(*s);
    Frame(*s);
    target->Retire();
    Frame(*s);
    EXPECT_TRUE(s->IsRetired());

    auto* idle = Make<et0008>(et0008::kId);
    ASSERT_NE(idle, nullptr);
    const int before = EspManager::EffectCallCount();
    idle->Launch(D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f), nullptr, 1);
    EXPECT_EQ(EspManager::EffectCallCount(), before);
    // The start point had x = 1, so an x still at 0 shows that a launch without a target leaves
    // the position alone as well as starting no effect.
    EXPECT_FLOAT_EQ(idle->Position().x, 0.0f);
    Frame(*idle);
    EXPECT_TRUE(idle->IsRetired()) << "a seeker with no target ends";
}

} // namespace et0008_test
