// The main player publishes the words the game camera reads every frame,
// and the follow camera acts on them: the pad block (the camera stick turns
// the view, the reset and look-around buttons), what the actions bind.

#include "PartnerDouble.h"
#include "PlayerFixture.h"
#include "camera/CameraManager.h"
#include "camera/PlayerCameraWords.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint32_t kRightStickClick = 0x8000;

// The block stores floats as raw bits in int32 words, so the bytes are copied out. A plain
// conversion of the word for 600.0f (0x44160000) would give 1142292480.0f, and reading it through
// a cast pointer would break the aliasing rules.
float Word(const std::int32_t* block, int i)
{
    float f = 0.0f;
    std::memcpy(&f, &block[i], sizeof f);
    return f;
}

struct PlayerCameraWordsTest : ::testing::Test {
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* p = nullptr;
    // A reference to the shared main camera, not a copy: what one test does to it would reach the
    // next, so SetUp and TearDown both assign a fresh cCamera.
    cCamera& camera = CameraManager::MainCamera();

    void SetUp() override
    {
        camera = cCamera{};
        CameraManager::SetCurrent(0);
        PlayerCameraWords().Reset();
        gPadCombined = Hw::cPadState{};
        gInputMapper.padMode = 1;
        world = std::make_unique<player_test::cPlayerWorld>();
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        // This first frame runs the world alone, so the follow camera has not stepped yet when a
        // test body begins.
        world->Frame();
    }
    void TearDown() override
    {
        gPadCombined = Hw::cPadState{};
        world.reset();
        PlayerCameraWords().Reset();
        camera = cCamera{};
    }
    // One player frame on the pad, then one follow-camera frame.
    void Frame(const Hw::cPadState& pad)
    {
        // The old buttons must be read before the pad is overwritten, or the edges would always be
        // empty. With 0x8000 down in two frames running, pressed is 0x8000 in the first and 0 in
        // the second.
        const std::uint32_t held = gPadCombined.down;
        gPadCombined = pad;
        gPadCombined.pressed = pad.down & ~held;
        gPadCombined.released = held & ~pad.down;
        // The player goes first because the camera acts on the words published in this same frame.
        world->Frame();
        camera.FollowFrame();
    }
};

TEST_F(PlayerCameraWordsTest, ThePadBlockIsPublished)
{
    Hw::cPadState pad{};
    pad.leftX = 600.0f;
    pad.leftY = -200.0f;
    pad.rightX = 700.0f;
    pad.rightY = -400.0f;
    pad.down = 0x10;
    Frame(pad);
    // A reference, so the checks after the second Frame read the new words without fetching them
    // again.
    const cPlayerCameraWords& w = PlayerCameraWords();
    EXPECT_EQ(w.controlBlock[0], 0x10);
    EXPECT_EQ(w.controlBlock[1], 0x10) << "pressed this frame";
    // Words 4 to 7 are left x, left y, right x and right y as float bits, while words 0 and 1 are
    // integer button masks. The four stick values all differ, so a swapped axis would fail.
    EXPECT_FLOAT_EQ(Word(w.controlBlock, 4), 600.0f);
    EXPECT_FLOAT_EQ(Word(w.controlBlock, 5), -200.0f);
    EXPECT_FLOAT_EQ(Word(w.controlBlock, 6), 700.0f);
    EXPECT_FLOAT_EQ(Word(w.controlBlock, 7), -400.0f);
    EXPECT_EQ(std::memcmp(camera.padBlock, w.controlBlock, sizeof camera.padBlock), 0) << "the camera's copy";
    Frame(Hw::cPadState{});
    EXPECT_EQ(w.controlBlock[0], 0);
    EXPECT_FLOAT_EQ(Word(w.controlBlock, 4), 0.0f);
}

TEST_F(PlayerCameraWordsTest, TheCameraStickTurnsTheFollowCameraByHand)
{
    struct cCase {
        float x;
        float sign;  // of the yaw change; 0: none
    };
    // Beyond the pad's dead zone (300) either way; inside it, none.
    for (const cCase c : {cCase{1000.0f, 1.0f}, cCase{-1000.0f, -1.0f}, cCase{250.0f, 0.0f}}) {
        Hw::cPadState pad{};
        // A frame with the stick centred comes before each push, so the yaw is sampled without the
        // previous case's push still on the pad.
        Frame(pad);
        const float before = camera.TargetYaw;
        pad.rightX = c.x;
        Frame(pad);
        // Wrapped, because a small turn across the ±pi seam would otherwise read as almost a full
        // circle.
        const float turned = WrapAngle(camera.TargetYaw - before);
        if (c.sign == 0.0f) {
            EXPECT_FLOAT_EQ(turned, 0.0f) << c.x;
        } else {
            // A full push turns by the pad's yaw speed a frame.
            EXPECT_NEAR(turned, c.sign * camera.padYawSpeed, 1e-4f) << c.x;
        }
    }
}

TEST_F(PlayerCameraWordsTest, TheStickClickResetsTheViewAndHeldLooksAround)
{
    Hw::cPadState pad{};
    pad.down = kRightStickClick;
    ASSERT_EQ(p->action, 0);
    camera.TargetYaw = 1.0f;
    Frame(pad);
    EXPECT_EQ(PlayerCameraWords().lookAroundAllowed, 1) << "idle";
    EXPECT_NEAR(WrapAngle(camera.TargetYaw - (p->Angles().y + Hw::kPi)), 0.0f, 1e-5f) << "reset behind";
    EXPECT_FLOAT_EQ(camera.snapTime, 30.0f);
    // Held on: the 46th frame turns look-around on.
    for (int f = 2; f <= 45; ++f)
        Frame(pad);
    // The click's own frame plus the 44 of the loop make 45, one short of the switch.
    EXPECT_EQ(camera.lookAround, 0);
    Frame(pad);
    EXPECT_EQ(camera.lookAround, 1);
    // Out of the free actions look-around ends.
    p->SetAction(pl0000::kModeNormal, 20, 0, 0);
    Frame(pad);
    EXPECT_EQ(PlayerCameraWords().lookAroundAllowed, 0);
    EXPECT_EQ(camera.lookAround, 0);
}

TEST_F(PlayerCameraWordsTest, ACameraCutKeepsThePushedStickWalkingTheSameWay)
{
    struct cCase {
        const char* name;
        float stick;
        bool cut;
        bool held;  // the stick's heading stays as the camera turns
    };
    for (const cCase c : {cCase{"no cut", 600.0f, false, false}, cCase{"cut pushed", 600.0f, true, true},
                          cCase{"cut at 250", 250.0f, true, false}}) {
        // Unlocked for each case, or the lock left by "cut pushed" would carry into "cut at 250".
        p->stick.mStickFrameLocked = 0;
        const D3DXVECTOR4 at = p->Position() + D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
        const D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 0.0f);
        camera.View().Set(at + D3DXVECTOR4(0.0f, 0.0f, -5.0f, 0.0f), at, up);
        Hw::cPadState pad{};
        pad.leftY = -c.stick;
        // The pad is set directly and only the world steps: the fixture's Frame would also run the
        // follow camera, which could move the view placed by hand.
        gPadCombined = pad;
        world->Frame();
        const float before = p->stick.mStickYaw;
        // The counter runs on across the cases, so only its growth is compared.
        const int cuts = PlayerCameraWords().cameraCuts;
        if (c.cut)
            PlayerOnCameraCut();
        EXPECT_EQ(PlayerCameraWords().cameraCuts, cuts + (c.cut ? 1 : 0)) << c.name;
        EXPECT_EQ(p->stick.mStickFrameLocked, c.held ? 1 : 0) << c.name;
        // The camera now looks from the side.
        camera.View().Set(at + D3DXVECTOR4(-5.0f, 0.0f, 0.0f, 0.0f), at, up);
        // The stick has not moved, but the view has swung from looking along +z to looking along
        // +x. An unlocked heading follows that quarter turn; a locked one stays.
        world->Frame();
        const float turned = std::fabs(WrapAngle(p->stick.mStickYaw - before));
        // 90000 is the dead zone of 300 squared. 250 squared is 62500, so that case ends here with
        // no heading to compare; 600 squared is 360000 and goes on.
        if (c.stick * c.stick <= 90000.0f)
            continue;
        if (c.held)
            EXPECT_NEAR(turned, 0.0f, 1e-4f) << c.name;
        else
            EXPECT_NEAR(turned, Hw::kHalfPi, 1e-3f) << c.name;
    }
}

TEST_F(PlayerCameraWordsTest, TheFallSpeedAndWhatTheActionsBindArePublished)
{
    using player_test::cPartnerDouble;
    // Three doubles of one id, told apart only by their addresses, so a word filled from the wrong
    // link is caught.
    cPartnerDouble* forced = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
    cPartnerDouble* ridden = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, -2.0f, 1.0f});
    cPartnerDouble* vehicle = cPartnerDouble::Place(0x20000, {2.0f, 0.0f, 0.0f, 1.0f});
    p->linkPartner = forced;
    p->mForcedAction = 1;
    p->mRideEm0603Obj = ridden;
    p->rideVehicle.Set(vehicle);
    Frame(Hw::cPadState{});
    const cPlayerCameraWords& w = PlayerCameraWords();
    EXPECT_FLOAT_EQ(w.verticalSpeed, p->mVelocity.y);
    EXPECT_EQ(w.partner, forced);
    EXPECT_EQ(w.linkedObject, forced);
    EXPECT_EQ(w.linkedEm0603, ridden);
    EXPECT_EQ(w.rideObject, nullptr) << "no ride section runs";
    // The vehicle was already set in the first frame; raising rideActive is what lets it through
    // to rideObject.
    p->rideActive = 1;
    p->mAttackTarget = forced;
    Frame(Hw::cPadState{});
    EXPECT_EQ(w.rideObject, vehicle);
    // One target feeds both aimObject and the first enemy link.
    EXPECT_EQ(w.aimObject, p->mAttackTarget);
    EXPECT_EQ(w.enemyLinks[0], p->mAttackTarget);
    p->rideActive = 0;
    // Clearing the links has to empty the published words at the next frame, so the camera keeps
    // no pointer to an object the player has let go.
    p->linkPartner = p->mRideEm0603Obj = p->mAttackTarget = nullptr;
    p->rideVehicle.Set(nullptr);
    Frame(Hw::cPadState{});
    EXPECT_EQ(w.partner, nullptr);
    EXPECT_EQ(w.linkedEm0603, nullptr);
    EXPECT_EQ(w.aimObject, nullptr);
}

} // namespace
