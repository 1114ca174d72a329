// The request slot pool's handles, its one record's reuse and results, the
// routing of handles by their top byte, and the pending statistics store.

#include "RankingRig.h"

#include "platform/service/ServiceCallback.h"
#include "save/HwAchievements.h"
#include "save/PlatformService.h"
#include "save/ServiceRequestPool.h"
#include "save/RankingUploadRequest.h"
#include "save/cPlatformStats.h"

namespace {

using namespace ranking_rig;

class ServiceRequestPoolTest : public RankingRig {
protected:
    std::uint32_t Start(int board) { return ServiceRequestStart(0, board != 0 ? &score : &none, 0, &heap); }
    RankingColumn column{1, 0, 2, 0, 500};
    RankingScore score{5, 1, &column};
    RankingScore none{0, 1, &column};
};

TEST_F(ServiceRequestPoolTest, HandlesCountFromTheStartupAndAHeldRecordRefusesWithoutTakingOne)
{
    const std::uint32_t first = Start(5);
    ASSERT_EQ(first, 0x4000001u);
    ASSERT_NE(ServiceRequestPoolFind(first), nullptr);
    EXPECT_EQ(ServiceRequestPoolFind(first)->Handle(), first);
    EXPECT_EQ(ServiceRequestPoolFindFree(), nullptr);
    EXPECT_EQ(Start(5), 0u) << "the pool's only record is taken";
    EXPECT_EQ(Wait(first), 1);
    EXPECT_EQ(ServiceRequestRelease(first), 1);
    EXPECT_NE(ServiceRequestPoolFindFree(), nullptr);
    EXPECT_EQ(Start(0), 0u) << "a board without a name is refused";
    EXPECT_NE(ServiceRequestPoolFindFree(), nullptr) << "a refused start keeps nothing";
    EXPECT_EQ(Start(5), 0x4000003u) << "the refused start still took a handle; the held one did not";
    ASSERT_EQ(RankingStartup(), 1);
    EXPECT_NE(ServiceRequestPoolFindFree(), nullptr) << "the start-up frees the record";
    EXPECT_EQ(Start(5), 0x4000001u);
}

TEST_F(ServiceRequestPoolTest, UnknownHandlesAnswerThree)
{
    const std::uint32_t held = Start(5);
    ASSERT_NE(held, 0u);
    for (std::uint32_t h : {0u, held + 1, 0x5000001u, 0x2000001u, held & 0xFFFFFFu, 0x3000001u}) {
        EXPECT_EQ(ServiceRequestGetResult(h), 3) << std::hex << h;
        EXPECT_EQ(ServiceRequestRelease(h), 3) << std::hex << h;
    }
    EXPECT_EQ(Wait(held), 1);
    EXPECT_EQ(ServiceRequestRelease(held), 1);
    EXPECT_EQ(ServiceRequestGetResult(held), 3) << "released";
    EXPECT_EQ(ServiceRequestRelease(held), 3);
    EXPECT_EQ(ServiceRequestPoolFind(0), nullptr);
}

TEST_F(ServiceRequestPoolTest, ARunningRequestSurvivesItsReleaseUntilItFinishes)
{
    const std::uint32_t h = Start(5);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(ServiceRequestGetResult(h), 0) << "running";
    EXPECT_EQ(ServiceRequestRelease(h), 1);
    EXPECT_EQ(ServiceRequestPoolFind(h) != nullptr, true) << "still held with its handle";
    EXPECT_EQ(Start(5), 0u);
    EXPECT_EQ(Wait(h), 1) << "the released request still finishes";
    EXPECT_EQ(ServiceRequestPoolGetResult(h), 1);
    EXPECT_EQ(ServiceRequestRelease(h), 1);
    EXPECT_EQ(ServiceRequestPoolFind(h), nullptr);
}

TEST_F(ServiceRequestPoolTest, DownloadHandlesGoToTheDownloadList)
{
    const RankingRequest request = Request(5, 4);
    const std::uint32_t d = RankingDownloadTop(0, &request, 0, 0, 10, &heap);
    ASSERT_EQ(d >> 24, 3u);
    EXPECT_EQ(ServiceRequestGetResult(d), 0) << "running";
    EXPECT_EQ(ServiceRequestRelease(d), 1) << "a download is freed even while it runs";
    EXPECT_EQ(ServiceRequestGetResult(d), 3);
}

TEST(ServiceRequestPoolHandles, TheCounterWrapsToTheFirstHandle)
{
    ASSERT_EQ(ServiceRequestPoolStartup(), 1);
    EXPECT_EQ(ServiceRequestPoolNextHandle(), 0x4000001u);
    std::uint32_t h = 0;
    do {
        h = ServiceRequestPoolNextHandle();
    } while (h != 0x4FFFFFFu && h > 0x4000000u);
    EXPECT_EQ(h, 0x4FFFFFFu);
    EXPECT_EQ(ServiceRequestPoolNextHandle(), 0x4000000u);
    EXPECT_EQ(ServiceRequestPoolNextHandle(), 0x4000001u);
    ASSERT_EQ(ServiceRequestPoolStartup(), 1);
}

struct cStoreCount {
    int stores = 0;
    void OnStored(Platform::ServiceStatsStored*) { ++stores; }
};

class AchievementPendingTest : public RankingRig {
protected:
    void SetUp() override
    {
        RankingRig::SetUp();
        ASSERT_EQ(PlatformServiceStartup(), 1);
        Step();
        Step();
        ASSERT_TRUE(PlatformStats().IsValid());
    }
    void TearDown() override
    {
        PlatformServiceShutdown();
        RankingRig::TearDown();
    }
    void Step()
    {
        Platform::ServiceRunCallbacks();
        PlatformServicesUpdate();
    }
};

TEST_F(AchievementPendingTest, ASetPendingFlagStoresOnceAndACleanedOneNever)
{
    cStoreCount count;
    Platform::ServiceNotification<cStoreCount, Platform::ServiceStatsStored> stored(&count, &cStoreCount::OnStored);
    EXPECT_EQ(AchievementPendingSet(), 1);
    EXPECT_EQ(AchievementStorePending(), 1);
    Step();
    Step();
    EXPECT_EQ(count.stores, 1);
    EXPECT_EQ(AchievementStorePending(), 0);
    AchievementPendingSet();
    AchievementPendingClear();
    Step();
    Step();
    EXPECT_EQ(count.stores, 1) << "a cleared store is not sent";
}

} // namespace
