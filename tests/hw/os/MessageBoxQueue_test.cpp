/*
 * Follows message box requests from queue to answer, with automatic answers in place of a user.
 * Request hands out an id that is not 0, Step shows at most the oldest waiting box, and Release
 * frees an answered slot. The queue is shared, so each test begins with Init and ends by clearing
 * the automatic answer.
 */
#include "hw/os/MessageBoxQueue.h"

#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

using namespace Hw;

TEST(MessageBoxQueue, ShowsOldestFirstAndStoresAnswers)
{
    Platform::SetMessageBoxAutoAnswer(Platform::eMessageAnswer::Ok);
    MessageBoxQueue::Init();
    const std::uint32_t a = MessageBoxQueue::Request("c", "first", true);
    Platform::SetMessageBoxAutoAnswer(Platform::eMessageAnswer::Cancel);
    const std::uint32_t b = MessageBoxQueue::Request("c", "second", false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    EXPECT_EQ(MessageBoxQueue::GetState(a), MessageBoxQueue::kQueued);
    // A box still waiting gives -1, and so does a cancelled one, so the state must be read to tell
    // them apart.
    EXPECT_EQ(MessageBoxQueue::GetResult(a), -1);
    // 2 means refused: the box is still queued and keeps its slot.
    EXPECT_EQ(MessageBoxQueue::Release(a), 2);

    // A delay of 1 uses up one Step, in which no box is shown.
    MessageBoxQueue::SetDelay(1);
    MessageBoxQueue::Step(); // delay only
    EXPECT_EQ(MessageBoxQueue::GetState(a), MessageBoxQueue::kQueued);
    Platform::SetMessageBoxAutoAnswer(Platform::eMessageAnswer::Ok);
    MessageBoxQueue::Step();
    EXPECT_EQ(MessageBoxQueue::GetState(a), MessageBoxQueue::kAnswered);
    EXPECT_EQ(MessageBoxQueue::GetResult(a), 0);
    EXPECT_EQ(MessageBoxQueue::GetState(b), MessageBoxQueue::kQueued);

    MessageBoxQueue::Withdraw();
    MessageBoxQueue::Step();
    EXPECT_EQ(MessageBoxQueue::GetState(b), MessageBoxQueue::kWithdrawn);
    EXPECT_EQ(MessageBoxQueue::Release(a), 1);
    EXPECT_EQ(MessageBoxQueue::GetState(a), MessageBoxQueue::kUnknownId);
    // A released id is unknown from then on, just like 0.
    EXPECT_EQ(MessageBoxQueue::Release(a), MessageBoxQueue::kUnknownId);
    EXPECT_EQ(MessageBoxQueue::GetResult(0), MessageBoxQueue::kUnknownId);
    Platform::ClearMessageBoxAutoAnswer();
}

TEST(MessageBoxQueue, CancelGivesMinusOneAndFullQueueRefuses)
{
    Platform::SetMessageBoxAutoAnswer(Platform::eMessageAnswer::Cancel);
    MessageBoxQueue::Init();
    std::uint32_t ids[MessageBoxQueue::kSlotCount];
    for (std::uint32_t& id : ids)
        ASSERT_NE(id = MessageBoxQueue::Request("c", "t", false), 0u);
    EXPECT_EQ(MessageBoxQueue::Request("c", "t", false), 0u);
    MessageBoxQueue::Step();
    EXPECT_EQ(MessageBoxQueue::GetState(ids[0]), MessageBoxQueue::kAnswered);
    EXPECT_EQ(MessageBoxQueue::GetResult(ids[0]), -1);
    EXPECT_EQ(MessageBoxQueue::Release(ids[0]), 1);
    // Releasing the answered box made room for one more.
    EXPECT_NE(MessageBoxQueue::Request("c", "t", false), 0u);
    Platform::ClearMessageBoxAutoAnswer();
}
