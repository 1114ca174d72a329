// The homing motes: et0017 flies to its target and queues the target's hit
// points (on arrival or after 60 frames, nothing when the target retired),
// then retires 36 frames later; et0018 takes 20 of the magic gauge (never
// below 0), homes beyond its weapon's bone 1 and is absorbed, or ends after
// 90 frames when its weapon is gone.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0017.h"
#include "effectobj/et0018.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace motes_test {

// Targets and weapons are et0000 objects from the core pack. They and the motes are made through
// ObjManager, so its Shutdown disposes of them and no test destroys its own.
struct MoteTest : effectobj_test::cCoreFixture {
    fixtures::Bytes bank = demodata::WeaponBank({1});
    bool espReady = false;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        EspManager::Init(&env.heap);
        espReady = true;
        EspManager::RegisterBank(et0018::kBank, "wp0129", bank.data(), static_cast<std::uint32_t>(bank.size()));
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        ObjCommandQueue::Clear();
        if (espReady)
            EspManager::Shutdown();
        // The objects go before the heaps their models were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    et0000* Stand(float x, float y, float z)
    {
        auto* o = Make<et0000>(et0000::kId);
        if (o != nullptr) {
            o->Position() = D3DXVECTOR4(x, y, z, 1.0f);
            // The position is written directly, so the matrices are rebuilt here for anything that
            // reads them before the object's first update.
            o->UpdateMatrices();
        }
        return o;
    }
    template <class T>
    T* Mote(float x, float y, float z)
    {
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(x, y, z, 1.0f);
        return dynamic_cast<T*>(ObjManager::Create(T::kId, &spawn, -1));
    }
    // The hit points queued for the object, drained.
    static std::vector<int> HealsFor(cObj& target)
    {
        std::vector<int> heals;
        // The callback captures nothing, so the result vector travels through the context pointer.
        // Commands other than kPlayerAddHp are drained too but not reported.
        ObjCommandQueue::Drain(
            target,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                if (c.command == kPlayerAddHp)
                    static_cast<std::vector<int>*>(context)->push_back(c.value);
            },
            &heals);
        return heals;
    }
    // Counts from 1, the frame on which the mote is first seen retired. A result of limit + 1
    // means it never retired, which fails the callers' bounds.
    template <class T>
    static int FramesToRetire(T& m, int limit)
    {
        for (int f = 1; f <= limit; ++f) {
            m.Update();
            m.PostUpdate();
            if (m.IsRetired())
                return f;
        }
        return limit + 1;
    }
};

TEST_F(MoteTest, ALifeDrainMoteDeliversOnArrivalOrAfter60FramesAndNothingToAGoneTarget)
{
    // maxFrames is flight plus delivery: up to 60 + 36 with a live target, and 1 + 36 when the
    // target is gone, as the first update must already end the flight.
    struct Case {
        const char* name;
        float distance;
        bool retireTarget;
        int heals; // hit points queued, 0: none
        int maxFrames;
    } cases[] = {
        {"near", 3.0f, false, 26, 60 + 36},
        {"too far for 60 frames", 200.0f, false, 26, 60 + 36},
        {"target gone", 3.0f, true, 0, 1 + 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        et0000* target = Stand(0.0f, 0.0f, c.distance);
        auto* m = Mote<et0017>(0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(target != nullptr && m != nullptr);
        et0017::LaunchMarker(m, target, 26);
        EXPECT_EQ(m->healAmount, 26);
        // Checked before any update, so it is the launch itself that must give the velocity its
        // full speed.
        EXPECT_NEAR(std::sqrt(m->moteVelocity.x * m->moteVelocity.x + m->moteVelocity.y * m->moteVelocity.y +
                              m->moteVelocity.z * m->moteVelocity.z),
                    et0017::kSpeed, 1e-4f);
        // Retired after the launch but before the first update, so the mote has a target and then
        // loses it.
        if (c.retireTarget)
            target->Retire();
        int flight = 0;
        // The update that leaves the flight action is counted as well. The cap of 100 keeps a mote
        // that never leaves it from hanging the test.
        while (m->action == et0017::kActFlight && flight < 100) {
            m->Update();
            ++flight;
        }
        EXPECT_LE(flight, 60);
        if (c.distance > 100.0f) {
            EXPECT_EQ(flight, 60) << "the flight's 60 frames run out";
        }
        const int rest = FramesToRetire(*m, 100);
        EXPECT_EQ(rest, 36) << "the delivery's timer first passes 1.0 on its 36th frame";
        EXPECT_LE(flight + rest, c.maxFrames);
        const std::vector<int> heals = HealsFor(*target);
        if (c.heals == 0) {
            EXPECT_TRUE(heals.empty());
        } else {
            EXPECT_EQ(heals, std::vector<int>{c.heals});
        }
    }
}

TEST_F(MoteTest, AGaugeMoteTakesTwentyNeverBelowZeroAndIsAbsorbedAtItsWeapon)
{
    struct Case {
        // 100 - 20 leaves 80 and 20 - 20 leaves exactly 0; 12.5 would go to -7.5 and must stop at
        // 0, as must an empty gauge.
        float gauge, left;
    } cases[] = {{100.0f, 80.0f}, {20.0f, 0.0f}, {12.5f, 0.0f}, {0.0f, 0.0f}};
    et0000* weapon = Stand(0.0f, 1.0f, 6.0f);
    ASSERT_NE(weapon, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        gGameProgress.gauge = c.gauge;
        auto* m = Mote<et0018>(0.0f, 1.0f, 0.0f);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->SetSource(weapon), m);
        // SetSource returns the mote, which allows the chained Source call.
        EXPECT_EQ(m->SetSource(nullptr)->Source(), weapon) << "a null source keeps the one it has";
        // The gauge is charged on this first update, so the frames counted below start after it.
        m->Update();
        EXPECT_FLOAT_EQ(gGameProgress.gauge, c.left);
        const int frames = FramesToRetire(*m, 400);
        EXPECT_LT(frames, 180) << "approach and absorption each end by 90 frames";
    }
    // The gauge is global state, so it is put back for later tests.
    gGameProgress.gauge = 0.0f;
}

TEST_F(MoteTest, AGaugeMoteWhoseWeaponGoesHeadsForTheOriginUntilItsNinetyFrames)
{
    // The weapon stands off the x axis and the mote starts 200 units out, so heading for the
    // weapon and heading for the origin can be told apart by z.
    et0000* weapon = Stand(30.0f, 0.0f, 30.0f);
    auto* m = Mote<et0018>(-200.0f, 0.0f, 0.0f);
    ASSERT_TRUE(weapon != nullptr && m != nullptr);
    m->SetSource(weapon);
    m->Update();
    weapon->Retire();
    EXPECT_EQ(m->Source(), nullptr);
    // Starts at 1 for the update made while the weapon was still there.
    int frames = 1;
    while (!m->IsRetired() && frames < 200) {
        m->Update();
        m->PostUpdate();
        ++frames;
    }
    EXPECT_EQ(m->action, et0018::kActEnd);
    EXPECT_EQ(frames, 92) << "91 frames of approach, the end on the next";
    // From -200, passing -150 takes more than 50 units of travel. The z tolerance of 5 leaves room
    // for the one update aimed at the weapon.
    EXPECT_GT(m->Position().x, -150.0f) << "it moved toward the origin";
    EXPECT_NEAR(m->Position().z, 0.0f, 5.0f);
}

} // namespace motes_test
