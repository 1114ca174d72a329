// Notifications reach every listener of their id; a call result reaches
// only the listener bound to that call, once, with the client's I/O flag.

#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/ServiceRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::ServiceCallResult;
using Platform::ServiceFileWriteDone;
using Platform::ServiceNotification;
using Platform::ServiceStatsStored;

struct cOwner {
    std::vector<int> notes;
    std::vector<std::pair<int, bool>> answers;
    void OnStored(ServiceStatsStored* r) { notes.push_back(r->result); }
    void OnWrite(ServiceFileWriteDone* r, bool ioFailure) { answers.push_back({r->result, ioFailure}); }
};

void Answer(std::uint64_t call, std::int32_t result, bool ioFailure, int delay = 0)
{
    const ServiceFileWriteDone record{result};
    Platform::ServiceQueueCallResult(ServiceFileWriteDone::kId, call, &record, sizeof record, ioFailure, delay);
}

class ServiceCallbackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::ServiceStartup()); }
    void TearDown() override { Platform::ServiceShutdown(); }
};

} // namespace

TEST_F(ServiceCallbackTest, NotificationsReachEveryListenerOfTheirIdWhileItLives)
{
    cOwner a, b;
    {
        ServiceNotification<cOwner, ServiceStatsStored> first(&a, &cOwner::OnStored);
        ServiceNotification<cOwner, ServiceStatsStored> second(&b, &cOwner::OnStored);
        EXPECT_TRUE(first.flags & Platform::ServiceListener::kRegistered);
        EXPECT_EQ(first.id, ServiceStatsStored::kId);
        const ServiceStatsStored record{1, 8};
        Platform::ServiceQueueNotification(ServiceStatsStored::kId, &record, sizeof record, 1);
        Platform::ServiceQueueNotification(ServiceFileWriteDone::kId, &record, sizeof record, 0);
        Platform::ServiceRunCallbacks();
        EXPECT_TRUE(a.notes.empty()) << "delayed by one frame";
        Platform::ServiceRunCallbacks();
        EXPECT_EQ(a.notes, std::vector<int>{8});
        EXPECT_EQ(b.notes, std::vector<int>{8});
    }
    const ServiceStatsStored record{1, 1};
    Platform::ServiceQueueNotification(ServiceStatsStored::kId, &record, sizeof record, 0);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(a.notes.size(), 1u) << "destroyed listeners are unregistered";
}

TEST_F(ServiceCallbackTest, ACallResultReachesOnlyTheBoundCallOnce)
{
    cOwner owner;
    ServiceCallResult<cOwner, ServiceFileWriteDone> listener;
    const std::uint64_t first = Platform::ServiceNewCallId();
    const std::uint64_t second = Platform::ServiceNewCallId();
    EXPECT_NE(first, second);
    listener.Bind(first, &owner, &cOwner::OnWrite);
    listener.Bind(second, &owner, &cOwner::OnWrite);
    EXPECT_EQ(listener.PendingCall(), second);
    Answer(first, 1, false);
    Answer(second, 1, true);
    Answer(second, 5, false);
    Platform::ServiceRunCallbacks();
    ASSERT_EQ(owner.answers.size(), 1u) << "the earlier call was unregistered by the rebind; one answer per call";
    EXPECT_EQ(owner.answers[0], std::make_pair(1, true)) << "the I/O flag as the client gave it";
    EXPECT_FALSE(listener.IsPending());

    listener.Bind(0, &owner, &cOwner::OnWrite);
    EXPECT_FALSE(listener.IsPending()) << "a refused call leaves the listener unbound";
    const std::uint64_t third = Platform::ServiceNewCallId();
    {
        ServiceCallResult<cOwner, ServiceFileWriteDone> released;
        released.Bind(third, &owner, &cOwner::OnWrite);
    }
    Answer(third, 1, false);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(owner.answers.size(), 1u) << "a destroyed listener's call reaches nobody";
}

TEST_F(ServiceCallbackTest, ShutDownDropsWhatIsQueued)
{
    cOwner owner;
    ServiceCallResult<cOwner, ServiceFileWriteDone> listener;
    const std::uint64_t call = Platform::ServiceNewCallId();
    listener.Bind(call, &owner, &cOwner::OnWrite);
    Answer(call, 1, false);
    Platform::ServiceShutdown();
    ASSERT_TRUE(Platform::ServiceStartup());
    Platform::ServiceRunCallbacks();
    EXPECT_TRUE(owner.answers.empty());
    EXPECT_TRUE(listener.IsPending());
}
