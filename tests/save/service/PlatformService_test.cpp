#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/TestFolder.h"
#include "save/PlatformService.h"
#include "save/ServiceRequest.h"
#include "save/ServiceRequestPool.h"

namespace {

namespace fs = std::filesystem;

class PlatformServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = UniqueTestFolder("zv_service_");
        fs::remove_all(folder);
        ASSERT_TRUE(Platform::GetLocalServiceStore().Open(folder.string()));
        ASSERT_TRUE(Platform::ServiceStartup());
        ASSERT_EQ(PlatformServiceStartup(), 1);
    }
    void TearDown() override
    {
        PlatformServiceShutdown();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(PlatformServiceTest, PoolHandlesRules)
{
    const std::uint32_t first = ServiceRequestStart(1, 2, 3, 4);
    EXPECT_EQ(first, 0x4000001u);
    EXPECT_EQ(ServiceRequestStart(1, 2, 3, 4), 0u) << "the pool's only record is taken";
    EXPECT_EQ(ServiceRequestGetResult(first), 0) << "still running";
    EXPECT_EQ(ServiceRequestRelease(first), 0) << "a running request is not released";
    EXPECT_EQ(ServiceRequestGetResult(first), 0) << "and its handle stays valid";

    PlatformServiceUpdate();
    EXPECT_EQ(ServiceRequestGetResult(first), kRequestUnavailable);
    EXPECT_EQ(ServiceRequestRelease(first), 1);
    EXPECT_EQ(ServiceRequestGetResult(first), 3);
    EXPECT_EQ(ServiceRequestRelease(first), 3);
    const std::uint32_t second = ServiceRequestStart(0, 0, 0, 0);
    EXPECT_EQ(second, 0x4000002u) << "the refused start left the counter alone";
    PlatformServiceUpdate();
    EXPECT_EQ(ServiceRequestRelease(second), 1);
}

TEST_F(PlatformServiceTest, UnknownHandlesAnswerThree)
{
    for (std::uint32_t handle : {0u, 0x1000001u, 0x5000001u, 0x4000009u, 0x3000009u}) {
        EXPECT_EQ(ServiceRequestGetResult(handle), 3) << std::hex << handle;
        EXPECT_EQ(ServiceRequestRelease(handle), 3) << std::hex << handle;
        EXPECT_EQ(ServiceRequestQuery(0, handle, 0), 3) << std::hex << handle;
    }
}

TEST_F(PlatformServiceTest, PoolHandleCounterWrapsToTheFirstHandle)
{
    while (ServiceRequestPoolNextHandle() != kPoolHandleLast - 1) {
    }
    EXPECT_EQ(ServiceRequestStart(0, 0, 0, 0), kPoolHandleLast);
    PlatformServiceUpdate();
    EXPECT_EQ(ServiceRequestRelease(kPoolHandleLast), 1);
    const std::uint32_t next = ServiceRequestStart(0, 0, 0, 0);
    EXPECT_EQ(next, kPoolHandleFirst);
    EXPECT_EQ(ServiceRequestGetResult(next), 0);
    PlatformServiceUpdate();
    EXPECT_EQ(ServiceRequestRelease(next), 1);
}

TEST_F(PlatformServiceTest, AsyncListHandlesAndQueries)
{
    const std::uint32_t a = ServiceAsyncStart0(1, 2);
    const std::uint32_t b = ServiceAsyncStart3(1, 2);
    EXPECT_EQ(a, AsyncRequestList::kHandleBase + 1);
    EXPECT_EQ(b, AsyncRequestList::kHandleBase + 2);
    EXPECT_EQ(ServiceRequestGetResult(a), 0);
    EXPECT_EQ(ServiceRequestQuery(7, a, 7), 2);
    PlatformServiceUpdate();
    EXPECT_EQ(ServiceRequestGetResult(a), kRequestUnavailable);
    EXPECT_EQ(ServiceRequestRelease(a), 1);
    EXPECT_EQ(ServiceRequestGetResult(a), 3);
    EXPECT_EQ(ServiceRequestGetResult(b), kRequestUnavailable);
    PlatformServiceShutdown();
    EXPECT_EQ(ServiceRequestGetResult(b), 3) << "shut-down deletes every listed request";
    ASSERT_EQ(PlatformServiceStartup(), 1);
}

TEST(MovieFrontWord, ClearedByTheStartupStep)
{
    SetMovieFrontWord(42);
    EXPECT_EQ(GetMovieFrontWord(), 42u);
    EXPECT_EQ(MovieFrontStartupStep(), 1);
    EXPECT_EQ(GetMovieFrontWord(), 0u);
}

} // namespace
