/*
 * Exercises the shake entries behind the cameras: which request may replace a running shake, how
 * long each sort lasts, and what offset it gives for a view. Requests fill entry 0, a frame is
 * BeginFrame followed by Step, and GetOffset then turns the entry's state into two vectors in the
 * view's frame. Time comes from the current camera's frame step and signs from the global random
 * generator, so the fixture fixes both before each test.
 */
#include "camera/CameraManager.h"
#include "camera/CameraShakeManager.h"

#include "hw/math/cRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using V4 = D3DXVECTOR4;

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CameraManager::Init(), 1);
        // With a frame step of 1, each step takes 1 off a shake's remaining time, which lets the
        // tests count frames as whole numbers.
        CameraManager::MainCamera().frameStep = 1.0f;
        gRandom.SetSeed(2024);
    }
    void TearDown() override
    {
        // The entries are static and outlive the fixture. Their flags are cleared as well as
        // stopped, because one test marks entry 3 active by hand.
        CameraShakeManager::StopAll();
        for (int i = 0; i < CameraShakeManager::kEntries; ++i)
            CameraShakeManager::Entry(i).flags = 0;
        CameraManager::SetCurrent(0);
        CameraManager::Release();
    }
    // One frame as the cameras run it.
    static void Frame()
    {
        CameraShakeManager::BeginFrame();
        CameraShakeManager::Step();
    }
    static V4 Offset()
    {
        V4 out1(0, 0, 0, 0), out2(0, 0, 0, 0);
        // Looking down -z: the shake frame is the identity.
        CameraShakeManager::GetOffset(&out1, &out2, V4(0, 0, 1, 1), V4(0, 0, 0, 1), V4(0, 1, 0, 0));
        return out1;
    }

    CameraShake& first = CameraShakeManager::Entry(0);
};

TEST_F(CameraShakeTest, PriorityRule)
{
    ASSERT_NE(CameraShakeManager::Request(1.0f, 4.0f, 10.0f, 1.0f, 5), nullptr);
    // Lower: refused, nothing changes.
    EXPECT_EQ(CameraShakeManager::Request(3.0f, 4.0f, 10.0f, 1.0f, 4), nullptr);
    // The last argument is the priority, so 4 is refused against the running 5 even though this is
    // another kind of shake.
    EXPECT_EQ(CameraShakeManager::RequestVectorXYZ(1, 2, 3, 4), nullptr);
    EXPECT_FLOAT_EQ(first.amplitudeX, 1.0f);
    EXPECT_EQ(first.priority, 5);
    // Equal replaces, resetting first.
    Frame();
    EXPECT_NE(first.flags & CameraShake::kStepped, 0u);
    EXPECT_EQ(CameraShakeManager::Request(2.0f, 4.0f, 10.0f, 1.0f, 5), &first);
    // An exact match: the stepped bit set by the frame above must be gone, so the replacement
    // starts as a fresh shake.
    EXPECT_EQ(first.flags, CameraShake::kActive);
    EXPECT_FLOAT_EQ(first.amplitudeX, 2.0f);
    EXPECT_EQ(CameraShakeManager::RequestVectorXYZ(1, 2, 3, 6), &first);
    EXPECT_EQ(first.kind, CameraShake::kVector);
    // Signed: -1 is above -2.
    first.priority = -1;
    EXPECT_EQ(CameraShakeManager::RequestVectorXYZ(1, 2, 3, -2), nullptr);
    // An ended entry takes any request.
    CameraShakeManager::StopAll();
    EXPECT_EQ(CameraShakeManager::CountActive(), 0);
    EXPECT_EQ(CameraShakeManager::Request(1.0f, 4.0f, 10.0f, 1.0f, -100), &first);
}

TEST_F(CameraShakeTest, OscillationLifetimes)
{
    struct Case {
        const char* name;
        float amplitude, halfPeriod, duration, decay;
        // Steps after which the shake is still active, then ended.
        int activeSteps;
    };
    // A shake with a duration outlasts it by one step: duration 3 is active after steps 1 to 4 and
    // ended at step 5, and duration 2 is active after three steps. The amplitude limit is
    // exclusive, so 0.05 runs on where 0.04 ends.
    const Case cases[] = {
        {"a negative half period ends at the first step", 1.0f, -1.0f, 10.0f, 1.0f, 0},
        {"duration 0 ends at the second step", 1.0f, 4.0f, 0.0f, 1.0f, 1},
        {"decay 0 runs out its duration", 1.0f, 4.0f, 3.0f, 0.0f, 4},
        {"decay 0 and duration 0 end at once", 1.0f, 4.0f, 0.0f, 0.0f, 0},
        {"amplitude below 0.05 ends at the next step", 0.04f, 4.0f, 10.0f, 1.0f, 0},
        {"amplitude of 0.05 goes on", 0.05f, 4.0f, 2.0f, 1.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraShakeManager::StopAll();
        ASSERT_NE(CameraShakeManager::Request(c.amplitude, c.halfPeriod, c.duration, c.decay, 0), nullptr);
        // Runs one step past the expected life, so that both the last active step and the ending
        // itself are checked.
        for (int step = 1; step <= c.activeSteps + 1; ++step) {
            Frame();
            EXPECT_EQ(CameraShakeManager::CountActive(), step <= c.activeSteps ? 1 : 0) << "after step " << step;
        }
    }
}

TEST_F(CameraShakeTest, RequestValues)
{
    ASSERT_NE(CameraShakeManager::Request(2.0f, 0.0f, 5.0f, 0.5f, 0), nullptr);
    EXPECT_FLOAT_EQ(first.halfPeriod, 1.0f) << "a half period of 0 is 1";
    EXPECT_FLOAT_EQ(first.phase, 2.0f);
    // The request already scales the x amplitude by the decay: 2.0 * 0.5 = 1.0. The step below
    // brings y to 1.0 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(first.amplitudeX, 1.0f);
    EXPECT_EQ(first.flags, CameraShake::kActive);
    // The first step applies the decay once; the current camera's frame step
    // is the time.
    CameraManager::SetCurrent(5);
    CameraManager::GetCurrentCamera()->frameStep = 2.0f;
    Frame();
    EXPECT_FLOAT_EQ(first.amplitudeY, 0.5f);
    // The frame step of 2 comes from camera 5, not from the main camera's 1: 5 - 2 = 3.
    EXPECT_FLOAT_EQ(first.remaining, 3.0f);
    EXPECT_FLOAT_EQ(first.phase, 2.0f);

    ASSERT_NE(CameraShakeManager::Request(2.0f, 4.0f, 5.0f, 0.0f, 0), nullptr);
    EXPECT_EQ(first.amplitudeX, 0.0f);
    // A decay of 0 leaves an amplitude of 0, which alone would look like a shake that has died
    // away. The flag marks it as one that runs until its duration is over.
    EXPECT_EQ(first.flags, CameraShake::kActive | CameraShake::kNoDecay);
    ASSERT_NE(CameraShakeManager::Request(2.0f, 4.0f, 0.0f, 1.0f, 0), nullptr);
    EXPECT_EQ(first.flags, CameraShake::kActive | CameraShake::kNoDuration);
}

// Rises over the half period, falls over the next, signs drawn afresh at
// each full swing.
TEST_F(CameraShakeTest, TriangleSwingAndSigns)
{
    // A copy of the generator, so the test can draw the same numbers as the shake without
    // disturbing it. The draws must match in count and order, x before y.
    cRandom expected = gRandom;
    const auto sign = [&expected] { return expected.RangeFloat(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f; };
    ASSERT_NE(CameraShakeManager::Request(10.0f, 4.0f, 100.0f, 1.0f, 0), nullptr);
    // Skips the two draws made by the request itself; the signs seen in the offsets come from the
    // pair drawn at the first step.
    sign(), sign();
    // With a half period of 4 each frame moves the swing by a quarter: the peak is at index 3,
    // zero at index 7, and index 8 starts a new swing with new signs. Amplitude 10 peaks at an
    // offset of 1.0, a tenth of it.
    const float sizes[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f};
    float sx = 0.0f, sy = 0.0f;
    for (int step = 0; step < 9; ++step) {
        SCOPED_TRACE(step);
        Frame();
        if (step == 0 || step == 8)
            sx = sign(), sy = sign();
        const V4 o = Offset();
        EXPECT_NEAR(o.x, sx * sizes[step], 1e-5f);
        EXPECT_NEAR(o.y, sy * sizes[step], 1e-5f);
        EXPECT_NEAR(o.z, 0.0f, 1e-6f);
        EXPECT_EQ(o.w, 1.0f);
    }
}

TEST_F(CameraShakeTest, VectorShakeLastsOneStep)
{
    ASSERT_NE(CameraShakeManager::RequestVectors(0, 0, 1, 4, 5, 6, 0), nullptr);
    V4 out1, out2;
    // Eye on +x of the target: the frame turns a quarter about y.
    CameraShakeManager::GetOffset(&out1, &out2, V4(1, 0, 0, 1), V4(0, 0, 0, 1), V4(0, 1, 0, 0));
    EXPECT_NEAR(out1.x, 1.0f, 1e-6f);
    EXPECT_NEAR(out1.z, 0.0f, 1e-6f);
    EXPECT_EQ(out1.w, 1.0f);
    // The quarter turn carries the frame's z onto world x, so (4, 5, 6) gives x = 6 and leaves y =
    // 5, just as (0, 0, 1) gives x = 1 above.
    EXPECT_NEAR(out2.x, 6.0f, 1e-5f);
    EXPECT_NEAR(out2.y, 5.0f, 1e-5f);
    EXPECT_EQ(out2.w, 1.0f);
    Frame();
    EXPECT_EQ(CameraShakeManager::CountActive(), 1);
    Frame();
    EXPECT_EQ(CameraShakeManager::CountActive(), 0);
}

TEST_F(CameraShakeTest, StepsOncePerFrameAndIdleOffset)
{
    ASSERT_NE(CameraShakeManager::Request(1.0f, 4.0f, 10.0f, 1.0f, 0), nullptr);
    Frame();
    // Further steps without a BeginFrame change nothing, so several cameras may step the shakes in
    // one frame: 10 falls to 9 once, not to 7.
    CameraShakeManager::Step();
    CameraShakeManager::Step();
    EXPECT_FLOAT_EQ(first.remaining, 9.0f);
    Frame();
    EXPECT_FLOAT_EQ(first.remaining, 8.0f);

    // Nothing active: x, y, z cleared, w kept.
    CameraShakeManager::StopAll();
    V4 out1(9, 9, 9, 7), out2(9, 9, 9, 3);
    CameraShakeManager::GetOffset(&out1, &out2, V4(0, 0, 1, 1), V4(0, 0, 0, 1), V4(0, 1, 0, 0));
    EXPECT_EQ(out1, V4(0, 0, 0, 7));
    EXPECT_EQ(out2, V4(0, 0, 0, 3));
    // Another entry active, the first not: both (0, 0, 0, 1).
    CameraShakeManager::Entry(3).flags = CameraShake::kActive;
    CameraShakeManager::GetOffset(&out1, &out2, V4(0, 0, 1, 1), V4(0, 0, 0, 1), V4(0, 1, 0, 0));
    EXPECT_EQ(out1, V4(0, 0, 0, 1));
    EXPECT_EQ(out2, V4(0, 0, 0, 1));
}

// The game camera steps the shakes and applies this frame's offset.
TEST_F(CameraShakeTest, TheGameCameraStepsTheShake)
{
    // The test never calls BeginFrame or Step itself, so the fall from 10 to 9 to 8 shows that
    // each UpdateFrame does both exactly once.
    ASSERT_NE(CameraShakeManager::Request(1.0f, 4.0f, 10.0f, 1.0f, 0), nullptr);
    CameraManager::UpdateFrame();
    EXPECT_FLOAT_EQ(first.remaining, 9.0f);
    CameraManager::UpdateFrame();
    EXPECT_FLOAT_EQ(first.remaining, 8.0f);
}

} // namespace
