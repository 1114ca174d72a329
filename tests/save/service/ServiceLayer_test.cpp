// The request layer's handles, pools and generic queries, the storage
// total and the local user queries.

#include "ServiceTestRig.h"

#include "save/ServiceContainerTask.h"
#include "save/ServiceFileRequest.h"
#include "save/ServiceFileSetRequest.h"
#include "save/ServicePool.h"
#include "save/ServiceStubRequest.h"
#include "save/ServiceUser.h"

namespace {

namespace fs = std::filesystem;
using servicetest::ServiceTest;
using servicetest::Shown;

ServiceHandle StartTask()
{
    return ServiceStartContainerTask(0, nullptr, nullptr, nullptr, 0);
}

} // namespace

TEST_F(ServiceTest, FirstHandleOfEachKindIsKindShiftedOrOne)
{
    ServiceFileDesc desc = Desc("data00", nullptr, 0);
    const struct {
        std::uint32_t kind;
        ServiceHandle handle;
    } cases[] = {
        {4, ServiceStartFileRead(&desc, 0, 3)},
        {5, StartTask()},
        {6, ServiceQueryFiles(0, &desc, 0, nullptr, 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.handle, c.kind << 24 | 1) << "kind " << c.kind;
    EXPECT_EQ(ServiceStartKind1(1, 2, nullptr, 4, 5), 0u);
    EXPECT_EQ(ServiceContainerForRead(0, nullptr, 0), 0u);
    EXPECT_EQ(ServiceContainerForWrite(0, nullptr, 0), 0u);
    EXPECT_EQ(ServiceContainerOther(0, nullptr, 0), 0u);
    EXPECT_EQ(ServiceStartContainerCallback(nullptr, nullptr, 0, 0), 0u);
    EXPECT_EQ(ServiceNextHandle(kServiceKindContainer), 2u << 24 | 4) << "each failed start took a handle";
}

TEST_F(ServiceTest, TheCounterWrapsToKindShiftedExactly)
{
    while (ServiceNextHandle(kServiceKindContainerTask) != (5u << 24 | 0xFFFFFE)) {
    }
    const ServiceHandle last = StartTask();
    EXPECT_EQ(last, 5u << 24 | 0xFFFFFF);
    const ServiceHandle wrapped = StartTask();
    EXPECT_EQ(wrapped, 5u << 24);
    Frame();
    EXPECT_EQ(ServiceGetStatus(nullptr, wrapped), kServiceFailure) << "a container task fails in its first step";
    EXPECT_EQ(ServiceRelease(last), 1);
    EXPECT_EQ(ServiceRelease(wrapped), 1);
}

TEST_F(ServiceTest, AFifthFileRequestFindsNoRecordAndAFileSetThatNeedsOneFails)
{
    ServiceFileDesc descs[5];
    ServiceHandle handles[4];
    for (int i = 0; i < 4; ++i) {
        descs[i] = Desc("data00", nullptr, 0);
        handles[i] = ServiceStartFileRead(&descs[i], 0, 3);
        ASSERT_NE(handles[i], 0u);
    }
    descs[4] = Desc("data01", nullptr, 0);
    EXPECT_EQ(ServiceStartFileRead(&descs[4], 0, 3), 0u);
    EXPECT_EQ(ServiceNextHandle(kServiceKindFile), 4u << 24 | 5) << "a refused start leaves the counter";
    const ServiceHandle set = ServiceQueryFiles(0, &descs[4], 1, nullptr, 3);
    EXPECT_EQ(Wait(set), kServiceFailure);
    EXPECT_TRUE(Shown().empty()) << "a failed start inside a set shows nothing";
    for (ServiceHandle h : handles)
        EXPECT_EQ(Wait(h), kServiceNotFound);
    EXPECT_EQ(ServiceRelease(handles[0]), 1);
    EXPECT_NE(ServiceStartFileRead(&descs[4], 0, 3), 0u);
}

TEST_F(ServiceTest, ReleaseWaitsForTheEndAndAReleasedHandleIsUnknown)
{
    const servicetest::Bytes bytes = servicetest::Pattern(64, 1);
    Put("data00", bytes);
    servicetest::Bytes buffer(64);
    ServiceFileDesc desc = Desc("data00", buffer.data(), 64);
    const ServiceHandle handle = ServiceStartFileRead(&desc, 0, 0);
    EXPECT_EQ(ServiceGetStatus(nullptr, handle), kServiceRunning);
    EXPECT_EQ(ServiceRelease(handle), kServiceFailure) << "2 while it runs";
    std::uint32_t out = 0;
    EXPECT_EQ(Wait(handle, &out), kServiceSuccess) << "and it still finishes";
    EXPECT_EQ(out, 64u);
    EXPECT_EQ(ServiceGetStatus(nullptr, handle), kServiceSuccess) << "kept until released";
    EXPECT_EQ(ServiceRelease(handle), kServiceSuccess);
    EXPECT_EQ(ServiceGetStatus(nullptr, handle), kServiceUnknownHandle);
    EXPECT_EQ(ServiceRelease(handle), kServiceUnknownHandle);
    EXPECT_EQ(buffer, bytes);
}

TEST_F(ServiceTest, CancelAnswersByKind)
{
    const struct {
        ServiceHandle handle;
        int answer;
    } cases[] = {
        {4u << 24 | 77, 1}, {1u << 24 | 1, 1}, {3u << 24 | 1, 1}, {5u << 24 | 9, 1}, {6u << 24 | 9, 1},
        {2u << 24 | 1, 7},  {9u << 24 | 1, 7}, {0, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceCancel(c.handle), c.answer) << std::hex << c.handle;
    for (ServiceHandle unknown : {0u, 4u << 24 | 77, 9u << 24 | 1, 1u << 24 | 1}) {
        EXPECT_EQ(ServiceGetStatus(nullptr, unknown), kServiceUnknownHandle) << std::hex << unknown;
        EXPECT_EQ(ServiceRelease(unknown), kServiceUnknownHandle) << std::hex << unknown;
    }
}

TEST_F(ServiceTest, StorageIsDeclaredByBytesAndUnitsAndTheRestIsLocal)
{
    EXPECT_EQ(ServiceStorageTotal(), 0u) << "start-up clears it";
    EXPECT_EQ(ServiceDeclareStorage(0x29B000, 0, 1), 0x29B000u);
    EXPECT_EQ(ServiceComputeStorage(16, 0x1000002, 3), 3u * (16 + 2 * 256));
    EXPECT_EQ(ServiceDeclareStorage(16, 0x1000002, 3), 1584u);
    EXPECT_EQ(ServiceStorageTotal(), 0x29B000u + 1584u);
    ServiceResetStorageTotal();
    EXPECT_EQ(ServiceStorageTotal(), 0u);

    EXPECT_EQ(ServiceAnyActive(), 0);
    const ServiceHandle task = StartTask();
    EXPECT_EQ(ServiceAnyActive(), 1);
    Frame();
    EXPECT_EQ(ServiceAnyActive(), 1) << "held until released";
    ServiceRelease(task);
    EXPECT_EQ(ServiceAnyActive(), 0);

    ServiceFileDesc desc = Desc("data00", &desc, 4);
    ServiceClearFileDesc(&desc);
    EXPECT_EQ(desc.data, nullptr);
    EXPECT_EQ(desc.name[0], '\0');

    char name[16];
    EXPECT_EQ(GetUserName(name, sizeof name, 0), 1);
    EXPECT_STREQ(name, "Player0");
    EXPECT_EQ(CompareUserNames("Player0-and-a-very-long-name-past-32-a", "PLAYER0-AND-A-VERY-LONG-NAME-PAST-32-b"), 1);
    EXPECT_EQ(CompareUserNames("Player0", "Player1"), 0);
    EXPECT_EQ(IsUserSignedIn(0), 1);
    EXPECT_EQ(IsUserGuest(0), 0);
    std::int32_t ui = 7;
    EXPECT_EQ(PlatformGetUserUiResult(&ui, 0, 0), 1);
    EXPECT_EQ(ui, 0);
    EXPECT_EQ(PlatformGetUserUiResult(&ui, 0, 1), 0);
}
