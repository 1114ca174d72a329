// The held pose prop es0094: posed at once by its owner's one call and
// never stepped again, following its owner's active state and mesh-flag-2
// switch.

#include "ScenePropFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "prop/scene/es0094.h"

namespace sceneprop_test {

namespace {

// Checks that es0094 takes its pose in a single call and afterwards only copies its owner's state.
// SetUp registers one pack with the model, texture and single motion, and each test then makes the
// prop and runs Init before anything else. PostUpdate is where the owner's active state and mesh
// switch are read, so a change in the owner shows only after that call.
struct HeldPoseTest : ScenePropFixture {
    fixtures::Bytes pack;
    void SetUp() override
    {
        ScenePropFixture::SetUp();
        GameFlags::ClearBits(6, 0x20000000);
        models.push_back(fixtures::WriteWmb(fixtures::MotionTestModel(kBones)));
        pack = fixtures::BuildDat({{"es0094.wmb", "wmb", models.back().bytes, false},
                                   {"es0094.wtb", "wtb", bank.bytes, false},
                                   {"es0094_001.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(8, 0)), false}});
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "es0094.dat"), 1);
    }
    void TearDown() override
    {
        // The last test leaves this bit set, so it is cleared here for whatever test runs next.
        GameFlags::ClearBits(6, 0x20000000);
        DestroyAll();
        FileRegistry::Destroy();
        ScenePropFixture::TearDown();
    }
};

} // namespace

TEST_F(HeldPoseTest, OnePoseStepsOnceAndTheFramesNeverStepItAgain)
{
    auto* p = Make<es0094>(es0094::kId);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Init(), 1);
    es0094::PoseOn(p);
    EXPECT_EQ(p->motion.GetMotion().Data(), FindFile("es0094.dat\\es0094_001.mot"));
    // PoseOn both sets the motion and steps it, so the frame is already above 0 before any update.
    const float posed = p->motion.GetFrame();
    EXPECT_GT(posed, 0.0f) << "stepped once at once";
    // Full frames run here, so a step in any of the three update calls would move the frame off
    // its posed value.
    for (int f = 0; f < 5; ++f) {
        p->PreUpdate();
        p->Update();
        p->PostUpdate();
    }
    EXPECT_EQ(p->motion.GetFrame(), posed);
    es0094::PoseOn(nullptr);
}

TEST_F(HeldPoseTest, ItFollowsItsOwnersActiveStateAndMeshFlagTwo)
{
    auto* p = Make<es0094>(es0094::kId);
    auto* owner = MakeReady<cGameObj>(0xb0111, 4);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(p->Init(), 1);
    // The switch starts at 1, so the 0 read later must have come from the owner.
    EXPECT_EQ(p->GetFlag2Switch(), 1);
    ASSERT_EQ(p->AttachToBone(owner, 1), 1);
    owner->Activate();
    owner->SetMeshFlag2(0);
    p->PostUpdate();
    EXPECT_NE(p->IsActive(), 0);
    EXPECT_EQ(p->GetFlag2Switch(), 0);
    owner->Deactivate();
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 0) << "in its next post-update";
    // Frozen while the pause bit is set.
    owner->Activate();
    // The owner is active again, so without this bit PostUpdate would bring the prop back.
    GameFlags::SetBits(6, 0x20000000);
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 0);
}

} // namespace sceneprop_test
