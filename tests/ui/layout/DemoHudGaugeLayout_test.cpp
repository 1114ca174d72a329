// The demo's gauge bar: its hidden root still steps, so the bar follows
// the position the gauge gives the root and the root's slot offset.

#include "WorkManagerTestSupport.h"

#include "demodata/DemoHudGauge.h"

#include <gtest/gtest.h>

namespace {

namespace M = IdWorkManager;

class cDemoGaugeBar : public manager_test::cManager {};

TEST_F(cDemoGaugeBar, TheBarFollowsItsRootsPositionAndSlotOffset)
{
    fixtures::Bytes gauge;
    // Picks the gauge's layout out of the demo files by its path; the assertion after the loop
    // stops the test if the path is not among them.
    for (const demodata::cGameFile& f : demodata::DemoHudGaugeFiles())
        if (f.path == demodata::kGaugeLayoutPath)
            gauge = f.bytes;
    ASSERT_FALSE(gauge.empty());
    // The bytes get their own heap allocation, so the pointer registered next stays good when the
    // local copy goes or files grows.
    files.push_back(std::make_unique<fixtures::Bytes>(gauge));
    ASSERT_EQ(IdDataManager::RegisterData(manager_test::kKind, 0, files.back()->data(), files.back()->size()), 1);
    int group = -1;
    ASSERT_EQ(Build(&group, 0, 16), 1);
    cIdWorkBase* root = M::FindObject(group, 1);
    cIdWorkBase* front = M::FindObject(group, 100);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->parent, root);
    // The root is stepped before its child, so one call is enough for the bar to take up a change
    // made to the root.
    const auto step = [&] {
        M::StepObject(root);
        M::StepObject(front);
    };
    step();
    EXPECT_FLOAT_EQ(front->centredPosition.x, demodata::kGaugeBarX);
    EXPECT_FLOAT_EQ(front->centredPosition.y, demodata::kGaugeBarY);
    EXPECT_FALSE(root->IsNodeDrawable()) << "the root itself is never drawn";

    root->SetBasePosition(demodata::kGaugeBarX - 30.0f, demodata::kGaugeBarY - 10.0f, 0.0f);
    step();
    EXPECT_FLOAT_EQ(front->centredPosition.x, demodata::kGaugeBarX - 30.0f);
    EXPECT_FLOAT_EQ(front->centredPosition.y, demodata::kGaugeBarY - 10.0f);

    // Static, so that the lambda can name it without a capture and the pointer it returns stays
    // valid.
    static const float offset[4] = {0.0f, -520.0f, 0.0f, 0.0f};
    cIdWorkBase::SetOffsetSource([](int index) { return index == 0 ? offset : nullptr; });
    root->SetPositionOffset(0);
    step();
    // The source belongs to the class and not to this root, so it is cleared before it can reach
    // other tests.
    cIdWorkBase::SetOffsetSource(nullptr);
    EXPECT_FLOAT_EQ(front->centredPosition.x, demodata::kGaugeBarX - 30.0f);
    // The slot offset adds to the base position: -10 and -520 make -530, while x keeps its -30.
    EXPECT_FLOAT_EQ(front->centredPosition.y, demodata::kGaugeBarY - 530.0f);
    M::ReleaseGroup(&group);
}

} // namespace
