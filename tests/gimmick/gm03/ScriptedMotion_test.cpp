// The scripted motion objects: gm03a0 played once by command 0 and left at
// its last frame (a second command starts nothing), gm03f0 placed with
// parameter 0 never starting and held at its placed pose while an event
// runs, gm03a4's fade after command 11, gm0402 operating for good.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm03/gm03a0.h"
#include "gimmick/gm03/gm03a4.h"
#include "gimmick/gm03/gm03f0.h"
#include "gimmick/gm04/gm0402.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"

#include <vector>

namespace {

// Supplies the motion files for the tests. Both share one name and hold one key per frame, so
// Motions(10) gives x values from 0 to 9. The count is stored in 16 bits and must not exceed
// 65535.
struct ScriptedMotionTest : SmallGimmickTest {
    // Two motions of `frames` frames (the root's x track rising by 1 a frame).
    static std::vector<fixtures::DatMember> Motions(int frames)
    {
        std::vector<fixtures::DatMember> out;
        for (int n = 0; n < 2; ++n) {
            fixtures::MotSpec mot;
            mot.frameCount = static_cast<std::uint16_t>(frames);
            std::vector<float> xs;
            for (int f = 0; f < frames; ++f)
                xs.push_back(static_cast<float>(f));
            mot.curves.push_back(fixtures::MotFloatCurve(-1, 0, xs));
            out.push_back({"m", "mot", fixtures::WriteMot(mot), false});
        }
        return out;
    }
};

TEST_F(ScriptedMotionTest, CommandZeroPlaysTheMotionOnceAndLeavesItAtItsEnd)
{
    auto* g = MakeSmall<gm03a0>(gm03a0::kId, "other", true, Motions(10));
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(g->action, gm03a0::kIdle);
    g->SetSwitch(0);
    int frames = 0;
    // The motion has 10 frames, so the cap of 50 is reached only if it does not end. The check on
    // frames below then fails.
    while (g->step != gm03a0::kStepEnd && frames < 50) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(g->step, gm03a0::kStepEnd);
    EXPECT_LT(frames, 50);
    // Kept to show that the second command neither restarts the motion nor moves it on. The frame
    // must be exactly equal five frames later.
    const float end = g->motion.GetFrame();
    g->SetSwitch(0);
    for (int i = 0; i < 5; ++i)
        Frame(*g);
    EXPECT_EQ(g->step, gm03a0::kStepEnd) << "a second command starts nothing";
    EXPECT_EQ(g->motion.GetFrame(), end);
    // Commands 2 and 1 switch the object off and on, and they still work after the motion has
    // ended.
    g->SetSwitch(2);
    EXPECT_EQ(g->IsActive(), 0);
    g->SetSwitch(1);
    EXPECT_EQ(g->IsActive(), 1);
}

TEST_F(ScriptedMotionTest, ThePieceOfParameterZeroNeverStartsAndAnEventHoldsItsPlacedPose)
{
    auto* still = MakeSmall<gm03f0>(gm03f0::kId, "other", false, Motions(20));
    ASSERT_NE(still, nullptr);
    // The placement parameter decides, not the variant.
    still->spawnWordA = 0;
    still->variant = 1;
    ASSERT_EQ(still->Init(), 1);
    still->StartPlay();
    for (int i = 0; i < 5; ++i)
        Frame(*still);
    // IsPlaying reports that play was requested, so it is 1 even though this piece has no motion.
    EXPECT_EQ(still->IsPlaying(), 1);
    EXPECT_FALSE(static_cast<bool>(still->motion.GetMotion())) << "no motion started";

    auto* g = MakeSmall<gm03f0>(gm03f0::kLastId, "other", false, Motions(20));
    ASSERT_NE(g, nullptr);
    g->spawnWordA = 1;
    g->variant = 0;
    // Set before Init, so this is the placed pose that the piece must hold later.
    g->Position() = D3DXVECTOR4(5.0f, 1.0f, 2.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    g->StartPlay();
    Frame(*g);
    EXPECT_TRUE(static_cast<bool>(g->motion.GetMotion()));
    // The motion is already running and its track moves x, so only the event's hold explains x = 5
    // after this frame. The flag word is global, hence the bit is cleared right afterwards.
    GameFlags::SetBits(2, GameFlags::kEventSoundSync);
    Frame(*g);
    GameFlags::ClearBits(2, GameFlags::kEventSoundSync);
    EXPECT_FLOAT_EQ(g->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(g->Position().y, 1.0f);
    EXPECT_FLOAT_EQ(g->Position().z, 2.0f);
}

TEST_F(ScriptedMotionTest, TheScreenFadesFromOneToZeroInTwentyFramesAfterCommand11)
{
    auto* g = MakeSmall<gm03a4>(gm03a4::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->Scale().x, gm03a4::kScale);
    cModelMesh* mesh = g->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    g->SetSwitch(11);
    // The command sets the alpha to 1 at once, before any frame has run.
    EXPECT_FLOAT_EQ(mesh->GetAlpha(), 1.0f);
    for (int n = 1; n <= 20; ++n) {
        Frame(*g);
        // Checking frame 19 as well pins the length: the screen must still be visible one frame
        // before the end. The final tolerance allows for rounding over twenty steps.
        if (n == 19) {
            EXPECT_GT(mesh->GetAlpha(), 0.0f);
        }
    }
    EXPECT_NEAR(mesh->GetAlpha(), 0.0f, 1e-5f);
    // Command 0 brings the screen back to full alpha at once, without a frame.
    g->SetSwitch(0);
    EXPECT_FLOAT_EQ(mesh->GetAlpha(), 1.0f);
}

TEST_F(ScriptedMotionTest, TheMachineOperatesForItsWholeLife)
{
    auto* g = MakeSmall<gm0402>(gm0402::kIdGm0404, "other", true, Motions(5));
    ASSERT_NE(g, nullptr);
    // 30 frames are six times the length of the 5-frame motion, so the action must outlast the
    // motion's end.
    for (int i = 0; i < 30; ++i)
        Frame(*g);
    EXPECT_EQ(g->action, cGimmickObj::kActionOperate);
}

} // namespace
