// The em0050's demo on GL: with only its set armed and the player run to
// it, the em0050 stands made and its blue shows round its bone 1 in the
// picture; its back armour's green goes when armour bit 31 breaks; the
// charge's loop effect shows beside it while it runs and goes after; in the
// finisher's fight the takedown holds it in view and the death's glow
// washes its blue out.

#include "DemoGameGl.h"

#include "demodata/DemoEm0050.h"
#include "enemy/em0050.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0050_gl {

using demodata::cPicture;

// After the run there and its first frames.
constexpr int kSeenFrame = 170;
// The patch round the bone and the blue pixels it must hold, at 1280 x 720.
constexpr int kAround = 40;
constexpr int kMinBodyPixels = 60;
constexpr int kBodyBone = 1;

// The em0050's blue, lit or shaded: blue over green over red.
bool IsBodyPixel(int r, int g, int b)
{
    return b > 40 && b > g + g / 8 && g > r + r / 8;
}

// The back armour's green (mesh 3, on bone 3), lit or shaded: green well
// over red and blue.
bool IsArmourPixel(int r, int g, int b)
{
    return g > 40 && g > 2 * r && g > 2 * b;
}

constexpr int kBackBone = 3;
// The green round the armour's middle (twice the body's patch, the player
// before it), at 1280 x 720.
constexpr int kMinArmourPixels = 1200;
constexpr std::uint32_t kBit31 = 1u << 31;

// A quarter of the design frame: the test reads a patch of the body's colour.
class DemoEm0050Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0050Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoEm0050Gl, TheArmouredEnemyStandsMadeItsBlueShowsAndItsBackArmourGoesWithBit31)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0050SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kSeenFrame));
    em0050* e = AsEm0050(ObjManager::FindByIdIndex(em0050::kId, 0));
    ASSERT_NE(e, nullptr) << "made as the player came near";
    EXPECT_GT(e->hp, 0);
    const cModelNode* bone = e->GetBone(kBodyBone);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    const cPicture picture = Presented();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(picture, at, &x, &y));
    const int n = PixelsAround(picture, at, kAround, IsBodyPixel);
    std::printf("em0050 bone 1 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f) of %dx%d: %d blue pixels\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(x), static_cast<double>(y), picture.width, picture.height, n);
    EXPECT_GE(n, ScaledCount(kMinBodyPixels));

    // The back armour, wider than the body, shows beside it; when armour
    // bit 31 breaks (its hit points down to 30 %) its broken form, of the
    // body's colour, takes its place and the green is gone from round it.
    ASSERT_EQ(e->breakBits & kBit31, 0u);
    const auto backAt = [e] {
        const cModelNode* back = e->GetBone(kBackBone);
        return back != nullptr ? D3DXVECTOR3(back->world._41, back->world._42 + 0.2f, back->world._43)
                               : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    };
    ASSERT_NE(e->GetBone(kBackBone), nullptr);
    const int before = PixelsAround(Presented(), backAt(), kAround * 2, IsArmourPixel);
    std::printf("em0050 back armour before bit 31: %d green pixels\n", before);
    EXPECT_GE(before, ScaledCount(kMinArmourPixels));
    // Between frames: the hit points of the stage, broken as a hit breaks it.
    e->hp = e->maxHp * 3 / 10;
    e->UpdateArmourBreak(0);
    ASSERT_NE(e->breakBits & kBit31, 0u);
    ASSERT_TRUE(PlayTo(1, kSeenFrame + 2));
    const int after = PixelsAround(Presented(), backAt(), kAround * 2, IsArmourPixel);
    std::printf("em0050 back armour after bit 31: %d green pixels\n", after);
    EXPECT_EQ(after, 0);
}

// The charge's loop billboard's pink, lit or not: red over blue over green.
bool IsChargePixel(int r, int g, int b)
{
    return r > 120 && r > 2 * g && b > g + g / 2 && r > b;
}

constexpr int kChargeAround = 12;
constexpr int kMinChargePixels = 40;
constexpr int kChargeFrames = 600;
// The yaw the set places it at (facing -z, toward the start).
constexpr float kPlacedYaw = 3.14159265f;
// The next motion's blend (10 frames) fades the loop's effect out.
constexpr int kAfterLoop = 14;

// The em0050 made and set back to its placement's facing, the test starts
// its charge between frames (the demo's own comes after two thousand frames,
// drawn out to mid range): while it runs its loop (action
// 16, step 3) the loop's pink billboard shows beside its body; once the
// loop has ended it is gone from the picture.
TEST_F(DemoEm0050Gl, TheChargesLoopEffectShowsBesideTheBodyAndGoesWhenTheLoopEnds)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0050SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kSeenFrame));
    em0050* e = AsEm0050(ObjManager::FindByIdIndex(em0050::kId, 0));
    ASSERT_NE(e, nullptr) << "made as the player came near";
    // Back at its placement's facing (toward the start, as the set places
    // it), its side with the loop's billboard toward the camera: it may have
    // turned round to the player since.
    int frame = kSeenFrame;
    e->Angles().y = kPlacedYaw;
    e->SetAction(0, em0050::kActFarAttack, 0, 0);
    const int charged = frame;
    for (; frame < charged + kChargeFrames && !(e->action == em0050::kActFarAttack && e->step == 3); ++frame)
        ASSERT_TRUE(PlayTo(1, frame + 1));
    ASSERT_EQ(e->action, em0050::kActFarAttack) << "the charge ended before its loop";
    ASSERT_EQ(e->step, 3);
    ASSERT_TRUE(PlayTo(1, frame + 2));
    ASSERT_TRUE(e->action == em0050::kActFarAttack && e->step == 3) << "a loop of two frames";
    const cModelNode* bone = e->GetBone(demodata::kEm0050ChargeBone);
    ASSERT_NE(bone, nullptr);
    D3DXVECTOR3 at(demodata::kEm0050ChargeAt[0], demodata::kEm0050ChargeAt[1], demodata::kEm0050ChargeAt[2]);
    D3DXVec3TransformCoord(&at, &at, &bone->world);
    const int shown = PixelsAround(Presented(), at, kChargeAround, IsChargePixel);
    std::printf("em0050 charge loop at frame %d: %d pink pixels round (%.2f, %.2f, %.2f)\n", frame + 2, shown,
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    EXPECT_GE(shown, ScaledCount(kMinChargePixels));

    int ended = frame + 2;
    for (; ended < frame + kChargeFrames && e->action == em0050::kActFarAttack && e->step <= 3; ++ended)
        ASSERT_TRUE(PlayTo(1, ended + 1));
    ASSERT_FALSE(e->action == em0050::kActFarAttack && e->step <= 3) << "the loop never ended";
    ASSERT_TRUE(PlayTo(1, ended + kAfterLoop));
    const cPicture after = Presented();
    int pink = 0;
    for (std::uint32_t c : after.pixels)
        pink += IsChargePixel(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)) ? 1 : 0;
    std::printf("em0050 %d frames after the loop (action %d step %d): %d pink pixels in the picture\n", kAfterLoop,
                e->action, e->step, pink);
    EXPECT_EQ(pink, 0);
}

// The finisher's fight to its takedown, then to the death.
constexpr int kFinisherFrameLimit = 2000;
// The death's glow raises the brightness a sixth a frame: the blue is
// washed out well before this.
constexpr int kAfterDeath = 40;

// The finisher's fight, the pad alone (no developer hit): while the em0050
// waits in the player's takedown for its blow (action 47, step 3) its blue
// shows round its bone 1 where the takedown placed it; the second
// takedown's last blow kills it and, its death's glow run up, the blue is
// gone from round that bone.
TEST_F(DemoEm0050Gl, TheTakedownHoldsTheBodyInViewAndTheDeathsGlowWashesItOut)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0050FinisherSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kSeenFrame));
    em0050* e = AsEm0050(ObjManager::FindByIdIndex(em0050::kId, 0));
    ASSERT_NE(e, nullptr) << "made as the player came near";
    const auto boneAt = [e] {
        const cModelNode* bone = e->GetBone(kBodyBone);
        return bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                               : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    };
    int frame = kSeenFrame;
    // Undrawn until the takedown begins, drawn through its steps.
    for (; frame < kFinisherFrameLimit && e->action != em0050::kActTakedown; ++frame)
        ASSERT_TRUE(PlayUnreadTo(1, frame + 1));
    for (; frame < kFinisherFrameLimit && !(e->action == em0050::kActTakedown && e->step == 3); ++frame)
        ASSERT_TRUE(PlayTo(1, frame + 1));
    ASSERT_EQ(e->action, em0050::kActTakedown) << "no takedown by frame " << frame;
    ASSERT_TRUE(PlayTo(1, ++frame));
    const int held = PixelsAround(Presented(), boneAt(), kAround, IsBodyPixel);
    std::printf("em0050 in the takedown at frame %d (step %d, %d hit points): %d blue pixels\n", frame, e->step, e->hp,
                held);
    EXPECT_GE(held, ScaledCount(kMinBodyPixels));
    for (; frame < kFinisherFrameLimit && e->action != em0050::kActDeath; ++frame)
        ASSERT_TRUE(PlayUnreadTo(1, frame + 1));
    ASSERT_EQ(e->action, em0050::kActDeath) << "not killed by frame " << frame;
    const D3DXVECTOR3 died = boneAt();
    ASSERT_TRUE(PlayTo(1, frame + kAfterDeath));
    const int glowing = PixelsAround(Presented(), died, kAround, IsBodyPixel);
    std::printf("em0050 killed at frame %d, %d frames on: %d blue pixels\n", frame, kAfterDeath, glowing);
    EXPECT_LT(glowing, ScaledCount(kMinBodyPixels) / 4);
}

} // namespace em0050_gl
