// The set-piece carrier (et00a0): a type outside 1-5 plays motion 0 and is
// kept, motion 1's frames map to motion 0's both ways, a step at speed 0
// keeps the frame but moves the bones with the carrier, and the bone
// queries answer nothing without their bones.

#include "EffectFixture.h"

#include "effectobj/et00a0.h"
#include "fixtures/motion/MotWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace et00a0_test {

fixtures::Bytes Motion(int frames)
{
    fixtures::MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.curves.push_back(fixtures::MotConstCurve(1, 0, 0.5f));
    return fixtures::WriteMot(spec);
}

// Motion 0 of 60 frames, motion 1 of `back` frames.
template <int Back>
struct Carrier : effectobj_test::cCoreFixture {
    et00a0* carrier = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterPack("et00a0", {{"et00a0_000.mot", "mot", Motion(60), false},
                                {"et00a0_001.mot", "mot", Motion(Back), false},
                                {"et00a0_002.mot", "mot", Motion(10), false}});
        carrier = MakeOwn<et00a0>(et00a0::kId);
        ASSERT_NE(carrier, nullptr);
    }
};
using SameLengths = Carrier<60>;
using HalfLengthBack = Carrier<30>;

TEST_F(SameLengths, TypeSevenPlaysMotionZeroAndMotionOneComesBackToTheFrame)
{
    carrier->PlayMotion(7, 12.0f);
    EXPECT_EQ(carrier->motionType, 7);
    EXPECT_FLOAT_EQ(carrier->GetFrame(), 12.0f);
    EXPECT_FLOAT_EQ(carrier->GetFrameCount(), 60.0f) << "motion 0's length";
    carrier->PlayMotion(2, 0.0f);
    EXPECT_FLOAT_EQ(carrier->GetFrameCount(), 10.0f);
    for (float f : {0.0f, 12.5f, 59.0f}) {
        carrier->PlayMotion(1, f);
        EXPECT_FLOAT_EQ(carrier->motion.GetFrame(), 60.0f - f);
        EXPECT_FLOAT_EQ(carrier->GetFrame(), f);
    }
}

TEST_F(HalfLengthBack, MotionOnesFramesMapToMotionZerosBothWays)
{
    carrier->PlayMotion(1, 20.0f);
    EXPECT_FLOAT_EQ(carrier->motion.GetFrame(), 20.0f) << "30 - 20 x 30/60";
    EXPECT_FLOAT_EQ(carrier->GetFrame(), 20.0f);
    carrier->Step(2.0f);
    EXPECT_FLOAT_EQ(carrier->GetFrame(), 16.0f) << "two frames of motion 1 are four of motion 0, going back";
}

TEST_F(SameLengths, AStepAtSpeedZeroKeepsTheFrameAndRefreshesTheBones)
{
    carrier->PlayMotion(0, 5.0f);
    carrier->Step(1.0f);
    const float frame = carrier->GetFrame();
    carrier->Position() = D3DXVECTOR4(4.0f, 0.0f, 0.0f, 1.0f);
    carrier->Step(0.0f);
    EXPECT_FLOAT_EQ(carrier->GetFrame(), frame);
    const cModelNode* bone = carrier->GetBone(0);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(bone->world._41, 4.0f, 1e-4f) << "the bones moved with the carrier";
    // The test model has bones 0 and 1: the yaw is answered, bone 2's
    // transform is not.
    D3DXVECTOR4 yaw(9, 9, 9, 9), out(7, 7, 7, 7);
    carrier->GetRootYaw(&yaw);
    EXPECT_FLOAT_EQ(yaw.x, 0.0f);
    EXPECT_FLOAT_EQ(yaw.w, 9.0f);
    EXPECT_EQ(carrier->TransformFromBone2(&out, D3DXVECTOR4(1, 0, 0, 1)), nullptr);
    EXPECT_FLOAT_EQ(out.x, 7.0f);
}

} // namespace et00a0_test
