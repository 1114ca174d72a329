/*
 * Exercises a pool of GPU queries lent out by index, where Collect stands for the passing of a
 * frame: it fetches results and shortens the life given to Allocate. The fixture member is built
 * before SetUp runs, so a device exists when the pool is reset, and TearDown gives the queries up
 * before that device is shut down.
 */
#include <gtest/gtest.h>

#include "hw/graphic/GpuQueryPool.h"
#include "hw/graphic/GraphicFixture.h"

namespace {

class GpuQueryPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GpuQueryPool::DeviceReset()); }
    void TearDown() override { GpuQueryPool::DeviceLost(); }
    graphic_test::cGraphicFixture f;
};

TEST_F(GpuQueryPoolTest, ResultsArriveAtTheNextCollect)
{
    const int q = GpuQueryPool::Allocate(2);
    ASSERT_EQ(q, 0);
    EXPECT_EQ(GpuQueryPool::GetResult(q), 0);
    ASSERT_TRUE(GpuQueryPool::Begin(q));
    ASSERT_TRUE(GpuQueryPool::End(q));
    EXPECT_EQ(GpuQueryPool::GetResult(q), 0);
    GpuQueryPool::Collect();
    EXPECT_GE(GpuQueryPool::GetResult(q), 0);
    EXPECT_EQ(GpuQueryPool::CountUsed(), 1);
    GpuQueryPool::Collect();
    EXPECT_EQ(GpuQueryPool::CountUsed(), 0); // two frames of life
    EXPECT_FALSE(GpuQueryPool::Begin(q));
}

TEST_F(GpuQueryPoolTest, PermanentEntriesStayUntilGivenAFiniteLife)
{
    const int q = GpuQueryPool::Allocate(GpuQueryPool::kPermanent);
    ASSERT_GE(q, 0);
    for (int frame = 0; frame < 5; ++frame) {
        GpuQueryPool::Collect();
    }
    EXPECT_EQ(GpuQueryPool::CountUsed(), 1);
    EXPECT_TRUE(GpuQueryPool::SetLife(q, 1));
    GpuQueryPool::Collect();
    EXPECT_EQ(GpuQueryPool::CountUsed(), 0);
    // Below the range, one past the last index, and an index whose loan has just ended.
    for (int bad : {-1, GpuQueryPool::kQueries, q}) {
        EXPECT_FALSE(GpuQueryPool::SetLife(bad, 3)) << bad;
        EXPECT_EQ(GpuQueryPool::GetResult(bad), 0) << bad;
    }
    EXPECT_EQ(GpuQueryPool::Allocate(0), -1);
}

TEST_F(GpuQueryPoolTest, AFullPoolLendsNothing)
{
    for (int i = 0; i < GpuQueryPool::kQueries; ++i) {
        ASSERT_EQ(GpuQueryPool::Allocate(1), i);
    }
    EXPECT_EQ(GpuQueryPool::Allocate(1), -1);
    GpuQueryPool::Collect();
    // The single Collect ended all the one-frame loans, so lending starts from index 0 again.
    EXPECT_EQ(GpuQueryPool::Allocate(1), 0);
}

} // namespace
