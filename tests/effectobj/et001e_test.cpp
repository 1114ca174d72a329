// The room debris et001e in a closed box of +-40: thrown from just above
// the floor, its sweep stays off while it rises and it bursts where it comes
// down (the room's effect 2, cue 703 and, for variant 0, the rumble); in
// open air it retires after 300 frames; the pass-by cue plays once as it
// comes within 30 of the listener, never when it starts within 30.

#include "EffectFixture.h"
#include "ShotRoom.h"
#include "SoundLog.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et001e.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSpawnInfo.h"
#include "sound/environment/SoundEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace et001e_test {

// Throws debris into a closed box or the open space outside it and follows it until it bursts or
// its life runs out. Throw creates it, and Step runs its three calls and then the collision sweeps
// as one frame. Outcomes are gathered from EspManager's last call, the sound log and a list filled
// by the rumble hook. The hook and the sound listener are shared state that SetUp sets and
// TearDown puts back, and the generator is reset so that the throws of a test repeat.
constexpr std::uint32_t kRoomBanks[] = {et001e::kBank};
constexpr float kFloor = -40.0f;

struct cRumble {
    unsigned type;
    int frames;
    D3DXVECTOR4 at;
};
// The hook is a lambda without captures and cannot reach the fixture, so it records here. SetUp
// empties the list before each test.
std::vector<cRumble> gRumbles;

struct Et001eTest : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = [] {
        fixtures::ColBlockSpec spec;
        // The box takes a positive half size, so the floor height of -40 is negated to 40.
        effectobj_test::AddInwardBox(spec, -kFloor);
        return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    }();
    fixtures::Bytes bank = demodata::WeaponBank({1, 2});
    effectobj_test::cShotWorld world;
    effectobj_test::cSoundLog sounds;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, bank, kRoomBanks, collision, 0x130));
        gRandom.Reset();
        gRumbles.clear();
        // The position is copied out of the pointer during the call, so a record does not depend
        // on what it pointed to.
        et001e::SetRumble([](unsigned type, int frames, const D3DXVECTOR4* at) {
            gRumbles.push_back({type, frames, *at});
            return 1;
        });
        // A listener 1000 units up is far outside the 30 of the pass-by cue, so the tests that are
        // not about that cue do not set it off.
        Listen(D3DXVECTOR4(0, 1000, 0, 1));
    }
    void TearDown() override
    {
        et001e::SetRumble(nullptr);
        Listen(D3DXVECTOR4(0, 0, 0, 1));
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    static void Listen(const D3DXVECTOR4& at)
    {
        const float position[4] = {at.x, at.y, at.z, 1.0f};
        // An identity view leaves the listener unrotated, so its position is what differs between
        // cases.
        const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        SoundEnv::SetListener(position, view);
    }
    static et001e* Throw(int variant, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo info;
        info.Init();
        info.variant = variant;
        info.position = at;
        return AsEt001e(ObjManager::Create(et001e::kId, &info, -1));
    }
    static void Step(et001e& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
        // The sweeps belong to the frame: the impact sweep finds the floor through them, and it
        // has to see the move just made.
        ColckList::RunSweeps();
    }
};

TEST_F(Et001eTest, ItsSweepStaysOffWhileItRisesAndItBurstsWhereItComesDown)
{
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        // Both logs are emptied for each variant, so the counts below belong to one throw.
        sounds.plays.clear();
        gRumbles.clear();
        et001e* o = Throw(variant, D3DXVECTOR4(0, kFloor + 0.5f, 0, 1));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->rumbleOnImpact, variant == 0 ? 1 : 0);
        const float s = o->Scale().x;
        // The random scale falls in one of two separate bands, small or large, and a value such as
        // 1.2 would be wrong.
        EXPECT_TRUE((s >= 0.6f && s <= 1.0f) || (s >= 1.4f && s <= 1.6f)) << s;
        int frames = 0;
        float peak = kFloor;
        while (!o->IsRetired() && frames < 400) {
            // The speed is read before and after the step, and the sweep is checked when both
            // readings show a rise. On the frame where the debris turns downward the sweep may
            // already be on.
            const bool rising = o->velocity.y >= 0.0f;
            Step(*o);
            if (rising && o->velocity.y >= 0.0f) {
                EXPECT_EQ(o->ImpactSweep()->IsSweepEnabled(), 0) << frames;
            }
            peak = std::max(peak, o->Position().y);
            ++frames;
        }
        ASSERT_TRUE(o->IsRetired());
        // Retiring before the end of its life shows that the floor ended it and not the timer.
        EXPECT_LT(frames, et001e::kLife) << "it met the floor";
        EXPECT_GT(peak, kFloor + 5.0f) << "it rose first";
        const EspManager::cEffectCall c = EspManager::LastEffectCall();
        EXPECT_EQ(c.owner, static_cast<int>(et001e::kBank));
        EXPECT_EQ(c.effect, et001e::kBurstEffect);
        EXPECT_NEAR(c.matrix._42, kFloor, 1.0f) << "where it came down";
        // Exactly one cue also rules out a burst that repeats while the debris lies in contact.
        ASSERT_EQ(effectobj_test::cSoundLog::Count(et001e::kBurstCue), 1);
        EXPECT_EQ(sounds.plays.back().bank, "room");
        EXPECT_EQ(gRumbles.size(), variant == 0 ? 1u : 0u);
        if (!gRumbles.empty()) {
            EXPECT_EQ(gRumbles[0].type, et001e::kRumbleType);
            EXPECT_EQ(gRumbles[0].frames, et001e::kRumbleFrames);
        }
    }
}

TEST_F(Et001eTest, InOpenAirItRetiresAfterThreeHundredFrames)
{
    // At x 5000 it is far outside the box of 40, so there is no floor to meet and the life alone
    // can end it.
    et001e* o = Throw(1, D3DXVECTOR4(5000, 0, 0, 1));
    ASSERT_NE(o, nullptr);
    int frames = 0;
    // The limit of 400 lies beyond the expected 300, so a late end gives a wrong count and not an
    // endless loop.
    while (!o->IsRetired() && frames < 400) {
        Step(*o);
        ++frames;
    }
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(effectobj_test::cSoundLog::Count(et001e::kBurstCue), 0);
}

TEST_F(Et001eTest, ThePassByCuePlaysOnceAsItComesWithinThirtyOfTheListener)
{
    struct cCase {
        D3DXVECTOR4 listener;
        // The listener stands on the debris' path this many frames on
        // (0: where the case puts it).
        int onPath;
        int cues;
        const char* what;
    };
    // The second case's listener point is a placeholder, since a nonzero onPath replaces it with a
    // computed one. The third is 10000 units up, out of reach of the throw.
    const cCase cases[] = {
        {D3DXVECTOR4(5000, 0, 0, 1), 0, 0, "thrown beside the listener"},
        {D3DXVECTOR4(0, 0, 0, 1), 120, 1, "coming down past it"},
        {D3DXVECTOR4(5000, 10000, 0, 1), 0, 0, "never near it"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.plays.clear();
        // The throw comes before the listener is placed, because the path follows from the debris'
        // own starting speed.
        et001e* o = Throw(0, D3DXVECTOR4(5000, 0, 0, 1));
        ASSERT_NE(o, nullptr);
        D3DXVECTOR4 at = c.listener;
        if (c.onPath > 0) {
            D3DXVECTOR4 p = o->Position(), v = o->velocity;
            for (int f = 0; f < c.onPath; ++f) {
                // Gravity is taken off the speed before the move. Over 120 frames that lowers the
                // point by 1 + 2 + ... + 120 = 7260 times kGravity compared with a straight
                // flight.
                v.y -= et001e::kGravity;
                p = p + v;
            }
            at = p;
        }
        // The listener is in place before the first step, so the debris is judged against it from
        // its first frame.
        Listen(at);
        for (int f = 0; f < 300 && !o->IsRetired(); ++f)
            Step(*o);
        EXPECT_EQ(effectobj_test::cSoundLog::Count(et001e::kPassCue), c.cues);
        if (c.cues != 0) {
            EXPECT_EQ(sounds.plays[0].object, o) << "on the debris";
        }
    }
}

} // namespace et001e_test
