// The light bar et000f on fixture owners (its users come later): its life
// by user and action, the 30 frames it lingers after a hit without
// attacking, the segments' growth after the delay and the lines' start,
// the riding bar behind the camera, the seventh segment, the body shapes,
// the set-up sound it holds and stops at its end or when its user's bank
// goes, and a watched user that goes.

#include "CameraView.h"
#include "EffectFixture.h"
#include "ShotRoom.h"
#include "SoundLog.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0001.h"
#include "effectobj/et000f.h"
#include "effectobj/et00a0.h"
#include "esp/EspBankTable.h"
#include "hit/cAtHit.h"
#include "hit/cObjHit.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <optional>

namespace et000f_test {

using K = et000f;
constexpr std::uint32_t kBarBanks[] = {K::kOwnerEm0080, K::kOwnerEm1010, K::kOwnerGm0511};

struct Et000fTest : effectobj_test::cCoreFixture {
    // A box of +-200. At 0.2 units a frame, even 329 frames of sweeping cover less than 66 units,
    // so a bar does not reach a wall in these tests.
    fixtures::Bytes collision = [] {
        fixtures::ColBlockSpec spec;
        effectobj_test::AddInwardBox(spec, 200.0f);
        return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    }();
    fixtures::Bytes bank = demodata::WeaponBank({48, 49, 50, 51});
    effectobj_test::cShotWorld world;
    effectobj_test::cSoundLog sounds;
    effectobj_test::cCameraFixture camera;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000", "et0001"});
        RegisterPack("et00a0");
        ASSERT_TRUE(world.Start(&env.heap, bank, kBarBanks, collision, 0x191));
        // The camera stands at z = -10 and looks along +z, which puts a bar near the origin in
        // front of it.
        effectobj_test::cCameraFixture::Look(D3DXVECTOR4(0, 2, -10, 1), D3DXVECTOR4(0, 2, 0, 1));
        // Enough entries for the bar's sound numbers to find a cue; each gets its own id, 1000
        // plus its index.
        for (int i = 0; i < kCues; ++i)
            cues[i] = ObjectSoundCue{1000 + i, 0, 0};
        soundTables[0] = ObjectSoundTable{K::kOwnerEm1010, "em1010", cues, kCues};
        soundTables[1] = ObjectSoundTable{K::kOwnerEm0080, "em0080", cues, kCues};
        InstallObjectSoundTables(soundTables, 2);
    }
    static constexpr int kCues = 130;
    ObjectSoundCue cues[kCues] = {};
    ObjectSoundTable soundTables[2] = {};
    void TearDown() override
    {
        // The tables are members of this fixture, so they are uninstalled before it is destroyed.
        // Bars are then retired before DestroyOwn removes the rigs they ride on.
        InstallObjectSoundTables(nullptr, 0);
        gPlayer = nullptr;
        ObjManager::RetireAll();
        DestroyOwn();
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    // A bar of the user's kind with three segments, sweeping or riding.
    et000f* Bar(std::int32_t kind, bool ride, int segments = 3)
    {
        auto* b = AsEt000f(ObjManager::Create(K::kId, nullptr, -1));
        if (b == nullptr)
            return nullptr;
        // Only a sweeping bar gets a velocity; a riding one takes its place from the rig.
        if (!ride)
            b->SetVelocity(D3DXVECTOR4(0, 0, 0.2f, 0));
        b->SetSpin(D3DXVECTOR4(0, 0, 0.03f, 0));
        b->SetOwner(kind);
        if (ride)
            b->RideOn(MakeOwn<et00a0>(et00a0::kId), 0.0f, 1.0f, 2.0f, 0.0f);
        // Segment i runs from x = -1 to x = 1 at height i, so three segments lie at heights 0, 1
        // and 2.
        for (int i = 0; i < segments; ++i)
            b->AddSegment(D3DXVECTOR4(-1, static_cast<float>(i), 0, 1), D3DXVECTOR4(1, static_cast<float>(i), 0, 1));
        return b;
    }
    static void Step(cGameObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
    // The lines are objects of their own and need their own frame after the bar's. A slot without
    // a line gives null and is passed over.
    static void StepAll(et000f& b)
    {
        Step(b);
        for (int i = 0; i < K::kSegments; ++i)
            if (cGameObj* line = b.Line(i))
                Step(*line);
    }
    // Frames until the bar's end action (cap + 1 when it never came).
    static int FramesToEnd(et000f& b, int cap = 600)
    {
        // The frame in which the end action appears is itself counted, so a result of 120 means
        // that the 120th frame brought it.
        for (int f = 1; f <= cap; ++f) {
            StepAll(b);
            if (b.action == K::kActEnd)
                return f;
        }
        return cap + 1;
    }
};

TEST_F(Et000fTest, ItsLifeByUserAndAction)
{
    struct cCase {
        std::int32_t kind;
        bool ride;
        int frames;
    };
    // em1010's life starts again at the launch, 30 frames in.
    const cCase cases[] = {
        {K::kOwnerEm1010, false, 329}, {K::kOwnerEm0080, false, 120}, {K::kOwnerGm0511, false, 120},
        {K::kOwnerEm0080, true, 180},  {K::kOwnerGm0511, true, 180},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << (c.ride ? " riding" : " sweeping"));
        et000f* b = Bar(c.kind, c.ride);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->action, c.ride ? K::kActRide : K::kActSweep);
        EXPECT_EQ(FramesToEnd(*b), c.frames);
        int left = 0;
        // The end action does not retire the bar at once; the cap of 40 leaves room to see a
        // linger longer than the 30 expected.
        while (!b->IsRetired() && left < 40) {
            StepAll(*b);
            ++left;
        }
        EXPECT_EQ(left, 30) << "retired 30 frames after its end";
    }
}

TEST_F(Et000fTest, AfterAHitItMovesOnAtMostThirtyFramesAndAttacksNoMore)
{
    et000f* b = Bar(K::kOwnerEm0080, false);
    ASSERT_NE(b, nullptr);
    // Forty frames take the bar past its delay, so it is attacking and its capsules are placed
    // before the hit.
    for (int f = 0; f < 40; ++f)
        StepAll(*b);
    ASSERT_EQ(b->attacking, 1);
    ASSERT_NE(b->AttackVolume(1), nullptr);
    EXPECT_EQ(b->AttackVolume(1)->active, 1) << "its capsules are placed";
    // Sets the body flag first, so that its clearing after the hit can be seen.
    b->SetBody(0);
    EXPECT_NE(b->flags.load() & 0x2u, 0u);
    // Marks one capsule as having hit, which stands for a real target being struck.
    b->AttackVolume(1)->hit.store(1);
    const float z = b->Position().z;
    int frames = 0;
    bool attacked = false;
    while (b->action == K::kActSweep && frames < 100) {
        StepAll(*b);
        // Gathered over the frames, so even one frame of attacking after the hit would fail the
        // test.
        attacked |= b->attacking != 0;
        ++frames;
    }
    // Without the hit, 80 of this user's 120 frames would still be left; the hit cuts them to 30.
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(attacked);
    EXPECT_EQ(b->flags.load() & 0x2u, 0u) << "bodies no longer pushed";
    EXPECT_GT(b->Position().z, z + 1.0f) << "it kept moving";
}

TEST_F(Et000fTest, TheSegmentsGrowOverTwentyFramesAfterTheDelayAndTheLinesStartAfterFifteen)
{
    et000f* b = Bar(K::kOwnerEm1010, false);
    ASSERT_NE(b, nullptr);
    // -1 means not seen yet, so each variable keeps the first frame in which its condition held.
    int lineStart = -1, grownAt = -1, growStart = -1;
    for (int f = 1; f <= 60; ++f) {
        StepAll(*b);
        if (lineStart < 0 && b->lineStarted[0] != 0)
            lineStart = f;
        if (growStart < 0 && b->fade > 0.0f)
            growStart = f;
        if (grownAt < 0 && b->fade >= 1.0f)
            grownAt = f;
        // During the delay the speed factor stays 0, so the bar does not sweep before its segments
        // begin to grow.
        if (f < 30) {
            EXPECT_EQ(b->speedFactor, 0.0f) << f;
        }
    }
    EXPECT_EQ(lineStart, 15) << "the lines wait 15 frames";
    EXPECT_EQ(growStart, 30);
    // Frame 30 already adds the first 0.05, so the twentieth addition falls in frame 49, not 50.
    EXPECT_EQ(grownAt, 49) << "20 frames of 0.05";
    // Once fully grown, the shown end has to coincide with the end the segment was given.
    EXPECT_FLOAT_EQ(b->shownEnds[2][1].y, b->segmentEnds[2][1].y);
    cGameObj* line = b->Line(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(et0001::LastCall().number, 50) << "the sweeping line's effect";
    EXPECT_GT(b->AttackVolume(0)->active, 0);
}

TEST_F(Et000fTest, ARidingBarBehindTheCameraEndsWithinThirtyFrames)
{
    et000f* b = Bar(K::kOwnerEm0080, true);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->Rig(), nullptr);
    for (int f = 0; f < 40; ++f)
        StepAll(*b);
    EXPECT_NE(b->action, K::kActEnd) << "in front of the camera it rides on";
    EXPECT_NEAR(b->Position().y, 2.0f, 1e-4f) << "two above the rig's point";
    EXPECT_GT(b->rideOffset.x, 0.5f) << "easing toward its target";
    // The camera is moved to z = 10 and still looks along +z, so the bar is now behind it. A ride
    // of 180 frames would have 140 left; being out of view cuts that to 30 or fewer.
    effectobj_test::cCameraFixture::Look(D3DXVECTOR4(0, 2, 10, 1), D3DXVECTOR4(0, 2, 20, 1));
    EXPECT_LE(FramesToEnd(*b), 30);
}

TEST_F(Et000fTest, ASeventhSegmentIsIgnoredAndTheBodyShapesSetTheirVolumes)
{
    // Six segments fill the bar. One more returns null and leaves the count as it was, so a caller
    // must be ready for null.
    et000f* b = Bar(K::kOwnerEm1010, false, 6);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->segmentCount, 6);
    EXPECT_EQ(b->AddSegment(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(1, 0, 0, 1)), nullptr);
    EXPECT_EQ(b->segmentCount, 6);
    struct cShape {
        int type;
        int last;
        float lastX, lastY;
    };
    // Each shape gets a new bar, so volumes and flags of an earlier shape cannot satisfy the
    // checks. The last volume is looked at because it exists only if the whole shape was set.
    for (const cShape s : {cShape{0, 6, 0, -3}, cShape{1, 10, -3, 0}, cShape{2, 10, -3, -1}}) {
        SCOPED_TRACE(s.type);
        et000f* o = Bar(K::kOwnerEm1010, false, 1);
        ASSERT_NE(o, nullptr);
        o->SetBody(s.type);
        EXPECT_NE(o->flags.load() & 0x2u, 0u);
        const cObjHit* v = o->BodyVolume(s.last);
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->weight, 9999990.0f);
        EXPECT_NE(v->flags & 0x10000u, 0u);
        EXPECT_FLOAT_EQ(v->bodyRadius, 0.8f);
    }
    et000f* none = Bar(K::kOwnerEm1010, false, 1);
    ASSERT_NE(none, nullptr);
    // The types on both sides of the range 0 to 2 are tried, and neither may set the body flag.
    none->SetBody(3);
    none->SetBody(-1);
    EXPECT_EQ(none->flags.load() & 0x2u, 0u) << "another type sets nothing";
}

TEST_F(Et000fTest, TheSetUpSoundIsHeldAndStoppedAtItsEndOrWhenTheBankGoes)
{
    for (bool bankGoes : {false, true}) {
        SCOPED_TRACE(bankGoes ? "the bank went" : "its end");
        // The log is shared by both turns, and exactly one stop is expected in each.
        sounds.stops.clear();
        et000f* b = Bar(K::kOwnerEm1010, false);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->heldSound, 0u) << "the set-up sound's handle";
        // Copied because the bar clears its own handle when it stops the sound.
        const std::uint32_t held = b->heldSound;
        if (bankGoes) {
            // Losing the bank retires the bar in the next frame, without the 30 frames of linger,
            // yet the sound must still be stopped.
            EspManager::ReleaseBank(K::kOwnerEm1010, 1);
            StepAll(*b);
            EXPECT_TRUE(b->IsRetired());
            // Registered again so that the fixture stops its world with the same banks it was
            // started with.
            EspManager::RegisterBank(K::kOwnerEm1010, "shot", bank.data(), bank.size());
        } else {
            FramesToEnd(*b);
            StepAll(*b);
        }
        ASSERT_EQ(sounds.stops.size(), 1u);
        EXPECT_EQ(sounds.stops[0].handle, held);
        EXPECT_FLOAT_EQ(sounds.stops[0].frames, 3.0f);
        EXPECT_EQ(b->heldSound, 0u);
    }
}

TEST_F(Et000fTest, AWatchedUserThatGoesLeavesTheBarToLingerOut)
{
    // An optional lets the test destroy the user at a chosen frame while the bar is still watching
    // it.
    std::optional<cGameObj> user;
    user.emplace();
    et000f* b = Bar(K::kOwnerEm0080, false);
    ASSERT_NE(b, nullptr);
    // Bar names the kind alone; this second call also hands over the object to watch.
    b->SetOwner(K::kOwnerEm0080, &*user);
    for (int f = 0; f < 40; ++f)
        StepAll(*b);
    EXPECT_EQ(b->attacking, 1);
    user.reset();
    StepAll(*b);
    EXPECT_EQ(b->attacking, 0);
    // After 41 frames, 79 of the 120 would remain, so an end within 30 shows that the user's going
    // shortened the life.
    EXPECT_LE(FramesToEnd(*b), 30);
}

} // namespace et000f_test
