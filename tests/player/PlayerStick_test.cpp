// The stick on its own: thresholds, the camera basis (with degenerate
// views), the frame lock, spins and the back and repeat flicks.

#include "player/PlayerStick.h"

#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kPi = Hw::kPi;

// An identity inverse rotation turns nothing, so in these tests the yaw of a push depends on the
// camera basis alone.
cPlayerStick::cFrame Upright()
{
    cPlayerStick::cFrame f;
    D3DXMatrixIdentity(&f.inverseRotation);
    return f;
}

D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// Stick up (y negative) at a full push along a screen angle (0 up, pi/2 right).
void Push(cPlayerStick& s, float screenAngle, float length = 1000.0f)
{
    // Angle 0 gives (0, -1000) and pi/2 gives (1000, 0). The default length of 1000 lies above the
    // full limit of 800, so a push without an explicit length counts as a full one.
    s.Update(length * std::sin(screenAngle), -length * std::cos(screenAngle), false, 0.0f, 0.0f, Upright());
}

// Time passes for the stick only through Update, so each centred update here stands for one frame
// of the timers running down.
void Release(cPlayerStick& s, int frames)
{
    for (int i = 0; i < frames; ++i)
        s.Update(0.0f, 0.0f, false, 0.0f, 0.0f, Upright());
}

// Both limits are strict and apply to the length of the stick vector, not to each axis: (300, 0)
// is not pushed but (300, 1) is, and (566, 566) is full at about 800.4 although neither axis
// passes 800.
TEST(PlayerStickTest, PushedAndFullThresholds)
{
    struct cCase {
        float x, y;
        bool pushed, full;
    };
    const cCase cases[] = {
        {299.0f, 0.0f, false, false}, {300.0f, 0.0f, false, false}, {300.0f, 1.0f, true, false},
        {0.0f, -800.0f, true, false}, {0.0f, -801.0f, true, true},   {566.0f, 566.0f, true, true},
    };
    for (const cCase& c : cases) {
        // A new stick for each case makes the push its first one, so a full push must raise the
        // flick event in the same update.
        cPlayerStick s;
        s.Update(c.x, c.y, false, 0.0f, 0.0f, Upright());
        EXPECT_EQ(s.IsPushed(), c.pushed) << c.x << "," << c.y;
        EXPECT_EQ(s.mIsFull != 0, c.full) << c.x << "," << c.y;
        EXPECT_EQ(s.mFlickEvent != 0, c.full) << c.x << "," << c.y;
    }
}

// Yaw 0 faces +z and pi/2 faces +x. The returned camera yaw points from the target to the eye, so
// a camera behind at z = -5 gives pi while stick up gives 0. With the eye straight overhead the up
// vector supplies the forward direction.
TEST(PlayerStickTest, CameraBasisTurnsTheStickIntoTheWorld)
{
    struct cCase {
        const char* name;
        D3DXVECTOR4 eye, target, up;
        float screenAngle;
        float yaw;
        float cameraYaw;
    };
    const cCase cases[] = {
        {"behind, up", {0, 2, -5, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, 0.0f, 0.0f, kPi},
        {"behind, right", {0, 2, -5, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, kPi / 2, -kPi / 2, kPi},
        {"in front, up", {0, 2, 5, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, 0.0f, kPi, 0.0f},
        {"from the side", {-5, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, 0.0f, kPi / 2, -kPi / 2},
        {"overhead", {0, 10, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}, 0.0f, 0.0f, kPi},
        {"upside down", {0, 1, -5, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, 0.0f, 0.0f, kPi},
    };
    for (const cCase& c : cases) {
        cPlayerStick s;
        const float cam = s.UpdateBasis(c.eye, c.target, c.up, Identity());
        Push(s, c.screenAngle);
        // The difference is wrapped before it is compared, because pi and -pi are the same
        // direction and either may come out.
        EXPECT_NEAR(std::fabs(WrapAngle(s.mStickYaw - c.yaw)), 0.0f, 1e-4f) << c.name << " " << s.mStickYaw;
        EXPECT_NEAR(std::fabs(WrapAngle(cam - c.cameraYaw)), 0.0f, 1e-4f) << c.name << " " << cam;
    }
}

TEST(PlayerStickTest, DegenerateViewsKeepTheLastGoodBasis)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct cCase {
        const char* name;
        D3DXVECTOR4 eye, target, up;
    };
    const cCase cases[] = {
        {"eye on target", {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}},
        {"up along the view", {0, 5, 0, 1}, {0, 0, 0, 1}, {0, 1, 0, 1}},
        {"no up", {0, 2, -5, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}},
        {"not finite", {nan, 2, -5, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}},
    };
    for (const cCase& c : cases) {
        cPlayerStick s;
        // A good camera in front of the player: stick up points to pi.
        s.UpdateBasis({0, 2, 5, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, Identity());
        // The view in front left a camera yaw of 0 and stick up at pi. A rejected view must return
        // that same 0 and leave the basis alone, which the push below confirms.
        const float cam = s.UpdateBasis(c.eye, c.target, c.up, Identity());
        EXPECT_NEAR(cam, 0.0f, 1e-4f) << c.name;
        Push(s, 0.0f);
        EXPECT_TRUE(std::isfinite(s.mStickYaw)) << c.name;
        EXPECT_NEAR(std::fabs(WrapAngle(s.mStickYaw - kPi)), 0.0f, 1e-4f) << c.name;
    }
    // Non-finite axes never reach a sector timer.
    cPlayerStick s;
    s.Update(nan, nan, false, 0.0f, 0.0f, Upright());
    s.Update(std::numeric_limits<float>::infinity(), 0.0f, false, 0.0f, 0.0f, Upright());
    EXPECT_TRUE(std::isfinite(s.mStickYaw));
    // NaN belongs to no sector and gives -1, which must not be used as an index. The eight sectors
    // span -pi to pi, and the upper end itself counts as the last one, 7, rather than an eighth
    // index.
    EXPECT_EQ(cPlayerStick::SectorOf(nan), -1);
    EXPECT_EQ(cPlayerStick::SectorOf(kPi), 7);
    EXPECT_EQ(cPlayerStick::SectorOf(-kPi), 0);
}

TEST(PlayerStickTest, HeldStickKeepsItsYawWhileTheCameraTurns)
{
    cPlayerStick s;
    s.UpdateBasis({0, 2, -5, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, Identity());
    Push(s, 0.0f);
    s.LockStickFrame();
    ASSERT_EQ(s.mStickFrameLocked, 1);
    for (int i = 1; i <= 20; ++i) {
        const float a = 0.05f * static_cast<float>(i);
        // The eye circles the target at a constant distance up to 1 radian. Without the lock the
        // yaw of stick up would follow the angle a; with it the yaw stays at 0.
        s.UpdateBasis({-5 * std::sin(a), 2, -5 * std::cos(a), 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, Identity());
        Push(s, 0.0f);
        EXPECT_NEAR(s.mStickYaw, 0.0f, 1e-4f) << i;
    }
    // A turn of the stick by more than pi/6 in one frame unlocks the frame.
    Push(s, 0.6f);
    EXPECT_EQ(s.mStickFrameLocked, 0);
    // With the frame unlocked the camera counts again: its view direction is at yaw 1.0, so stick
    // up now gives 1.0.
    s.UpdateBasis({-5 * std::sin(1.0f), 2, -5 * std::cos(1.0f), 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, Identity());
    Push(s, 0.0f);
    EXPECT_NEAR(s.mStickYaw, 1.0f, 1e-4f);

    // Small steps drift past pi/4 from the locked yaw: unlocked there.
    cPlayerStick t;
    Push(t, 0.0f);
    t.LockStickFrame();
    int unlockedAt = -1;
    for (int i = 1; i <= 10 && unlockedAt < 0; ++i) {
        // Each step of 0.1 is below the pi/6 limit for one frame, so only the total drift can
        // unlock: 0.7 at step 7 is still under pi/4 (about 0.785), 0.8 at step 8 is over it.
        Push(t, -0.1f * static_cast<float>(i));
        if (t.mStickFrameLocked == 0)
            unlockedAt = i;
    }
    EXPECT_EQ(unlockedAt, 8);
}

TEST(PlayerStickTest, SpinningSetsTheSectorsAndFadesAfterIt)
{
    cPlayerStick s;
    int spunAt = -1;
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of pi/8 make one full turn with two pushes in each of the eight sectors,
        // and the pi/16 offset keeps them off the sector borders. Steps 0 and 1 share the first
        // sector, so step 10 is the first in the sixth.
        Push(s, kPi / 8.0f * static_cast<float>(i) + kPi / 16.0f);
        if (spunAt < 0 && s.mStickSpun != 0)
            spunAt = i;
    }
    EXPECT_EQ(spunAt, 10);  // the sixth sector
    for (float t : s.mSampleHistory)
        EXPECT_GT(t, 0.0f);
    // After 21 released frames the spin has ended but the sector pushed last still has time left;
    // the 22nd frame empties it too.
    Release(s, 21);
    EXPECT_EQ(s.mStickSpun, 0);
    EXPECT_GT(s.mSampleHistory[cPlayerStick::SectorOf(s.mStickRawYaw)], 0.0f);
    Release(s, 1);
    for (float t : s.mSampleHistory)
        EXPECT_EQ(t, 0.0f);
    // Holding one direction never spins.
    cPlayerStick h;
    // Repeated pushes in one direction renew a single sector, so the count needed for a spin is
    // never reached however long the stick is held.
    for (int i = 0; i < 60; ++i)
        Push(h, 1.0f);
    EXPECT_EQ(h.mStickSpun, 0);
}

TEST(PlayerStickTest, BackAndRepeatFlicks)
{
    struct cCase {
        const char* name;
        float second;  // screen angle of the second push
        int gap;       // frames released between the pushes
        bool back, repeat;
    };
    // The repeat flick still counts after 12 released frames and fails after 13. The back flick
    // has a shorter window, open at 3 frames and closed by 9. A quarter turn is neither.
    const cCase cases[] = {
        {"back soon", kPi, 3, true, false},          {"back late", kPi, 9, false, false},
        {"same soon", 0.0f, 3, false, true},         {"same at the edge", 0.0f, 12, false, true},
        {"same late", 0.0f, 13, false, false},       {"sideways", kPi / 2, 3, false, false},
    };
    for (const cCase& c : cases) {
        cPlayerStick s;
        Push(s, 0.0f);
        Release(s, c.gap);
        Push(s, c.second);
        EXPECT_EQ(s.mBackFlick > 0.0f, c.back) << c.name;
        EXPECT_EQ(s.mRepeatFlick > 0.0f, c.repeat) << c.name;
        if (c.back) {
            // The flick yaw is that of the second push, the direction flicked to, not the one the
            // stick came from.
            EXPECT_NEAR(std::fabs(WrapAngle(s.mFlickYaw - s.mStickYaw)), 0.0f, 1e-5f) << c.name;
        }
        s.ResetStickGestures();
        EXPECT_EQ(s.mBackFlick, 0.0f);
        EXPECT_EQ(s.mRepeatFlick, 0.0f);
    }
}

// With the mouse flag set, the y movement of -9 becomes +900, so the squared length is 810000 and
// the yaw pi/2. The sample also starts a timer in the sector history that the stick uses. Without
// the flag the same movement is ignored.
TEST(PlayerStickTest, MouseAxesFeedTheSecondInput)
{
    cPlayerStick s;
    s.Update(0.0f, 0.0f, true, 0.0f, -9.0f, Upright());
    EXPECT_FLOAT_EQ(s.mAltInputMag2, 810000.0f);
    EXPECT_NEAR(s.mAltInputYaw, std::atan2(900.0f, 0.0f), 1e-5f);
    EXPECT_GT(s.mSampleHistory[cPlayerStick::SectorOf(s.mAltInputYaw)], 0.0f);
    cPlayerStick pad;
    pad.Update(0.0f, 0.0f, false, 0.0f, -9.0f, Upright());
    EXPECT_EQ(pad.mAltInputMag2, 0.0f);
}

} // namespace
