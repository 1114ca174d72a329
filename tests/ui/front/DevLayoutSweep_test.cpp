// The developer drivers' radial sweep: every radial object of the given
// group fills round once every 60 frames; other groups keep their fill.

#include "demodata/DemoLayout.h"
#include "ui/DevLayout.h"
#include "ui/layout/WorkManagerTestSupport.h"
#include "ui/layout/cIdWorkRadial.h"

#include <gtest/gtest.h>

namespace {

namespace M = IdWorkManager;

// Adds nothing to the manager fixture, which supplies Build and the data registration; it gives
// the sweep a suite of its own.
class DevLayoutSweepTest : public manager_test::cManager {};

TEST_F(DevLayoutSweepTest, TheGroupsRadialObjectsFillRoundOnceASecond)
{
    const fixtures::Bytes image = demodata::DemoCoreLayout();
    ASSERT_EQ(IdDataManager::RegisterData(manager_test::kKind, 1, image.data(), image.size()), 1);
    int swept = -1, other = -1;
    // Both groups come from the same scene, so each has the same gauge, and the group handle alone
    // decides which one is swept.
    ASSERT_EQ(Build(&swept, 1, demodata::kBannerScene), 1);
    ASSERT_EQ(Build(&other, 1, demodata::kBannerScene), 1);
    auto* gauge = dynamic_cast<cIdWorkRadial*>(M::FindObject(swept, demodata::kNodeGauge));
    auto* kept = dynamic_cast<cIdWorkRadial*>(M::FindObject(other, demodata::kNodeGauge));
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(kept, nullptr);
    // The fill is (frame % 60 + 1) / 60, so it starts at 1/60 and reaches 1 at frame 59. Frame 150
    // is 30 into its round and gives 31/60.
    const struct {
        int frame;
        float fill;
    } cases[] = {{0, 1.0f / 60}, {29, 0.5f}, {59, 1.0f}, {60, 1.0f / 60}, {150, 31.0f / 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        DevLayout::SweepRadials(swept, c.frame);
        EXPECT_FLOAT_EQ(gauge->fill, c.fill);
        EXPECT_EQ(kept->fill, 0.0f);
    }
    // Frame 10 would give 11/60; the gauge keeps 31/60 from frame 150.
    DevLayout::SweepRadials(-1, 10);
    EXPECT_FLOAT_EQ(gauge->fill, 31.0f / 60) << "no group, nothing swept";
}

} // namespace
