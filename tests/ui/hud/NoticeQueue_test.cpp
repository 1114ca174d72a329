// The obtained-item notice queue: spacing, the eight-record limit, the
// special mode's flag, suppression and the notice bits.

#include "state/GameProgress.h"
#include "ui/hud/NoticeQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Queues notices, runs frames and records through the show hook which key appeared in which frame.
// Enqueue gives a free record its delay, Step counts it down, and the hook is called when the
// notice shows. The queue, its suppress word and the notice bits are global, so the fixture resets
// them before a test.
struct cShown {
    int frame, key, value;
};
std::vector<cShown> gShown;
int gNoticeFrame = 0;

void RecordShown(int key, int value)
{
    gShown.push_back({gNoticeFrame, key, value});
}

class cNoticeQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        gShown.clear();
        gNoticeFrame = 0;
        gGameProgress.noticeShown[0] = gGameProgress.noticeShown[1] = 0;
        NoticeQueue::Reset();
        NoticeQueue::SetSuppress(0);
        NoticeQueue::SetShowHook(RecordShown);
    }
    void TearDown() override
    {
        NoticeQueue::SetShowHook(nullptr);
        NoticeQueue::Reset();
    }
    void Run(int frames, int held = 0)
    {
        for (int i = 0; i < frames; ++i) {
            ++gNoticeFrame;
            NoticeQueue::Step(held);
        }
    }
};

TEST_F(cNoticeQueue, ThreeKeysInOneFrameShowTenAndTwentyFramesApart)
{
    for (int key : {3, 40, 7})
        ASSERT_NE(NoticeQueue::Enqueue(key, 0, 0), nullptr);
    Run(40);
    ASSERT_EQ(gShown.size(), 3u);
    EXPECT_EQ(gShown[1].frame - gShown[0].frame, 10);
    EXPECT_EQ(gShown[2].frame - gShown[0].frame, 20);
    EXPECT_EQ(gShown[0].key, 3);
    EXPECT_EQ(gShown[1].key, 40);
    EXPECT_EQ(NoticeQueue::IsKeyShown(3), 1);
    EXPECT_EQ(NoticeQueue::IsKeyShown(40), 1);
    EXPECT_EQ(NoticeQueue::IsKeyShown(4), 0);
    // Bits count from the top of the word: key 3 gives 0x10000000 and key 7 gives 0x01000000. Key
    // 40 lies past these 32 bits, so the word is 0x11000000.
    EXPECT_EQ(gGameProgress.noticeShown[0], 0x80000000u >> 3 | 0x80000000u >> 7);
    EXPECT_EQ(NoticeQueue::SpacingCounter(), 0);
    EXPECT_NE(NoticeQueue::FindFree(), nullptr);
}

TEST_F(cNoticeQueue, ANinthNoticeIsDroppedAndTheSpecialModeFlagsEveryRecord)
{
    for (int i = 0; i < NoticeQueue::kRecords; ++i)
        ASSERT_NE(NoticeQueue::Enqueue(i, 0, i == 2 ? 1 : 0), nullptr) << i;
    EXPECT_EQ(NoticeQueue::Enqueue(9, 0, 0), nullptr);
    EXPECT_EQ(NoticeQueue::SpacingCounter(), 80) << "the dropped one adds no spacing";
    EXPECT_EQ(NoticeQueue::Record(2).flag, 1);
    EXPECT_EQ(NoticeQueue::Record(3).flag, 0);
    // Each accepted notice adds ten frames of delay, so the first waits 10 and the eighth 8 * 10 =
    // 80.
    EXPECT_EQ(NoticeQueue::Record(7).delay, 80);
}

TEST_F(cNoticeQueue, HeldOrSuppressedFramesCountNothingDown)
{
    NoticeQueue::Enqueue(1, 1, 0);
    Run(15, 1);
    NoticeQueue::SetSuppress(1);
    Run(15);
    EXPECT_TRUE(gShown.empty());
    // Fifteen held and fifteen suppressed frames leave the starting delay of 10 whole, so ten free
    // frames are then enough to show it.
    EXPECT_EQ(NoticeQueue::Record(0).delay, 10);
    NoticeQueue::SetSuppress(0);
    Run(10);
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_EQ(NoticeQueue::Record(0).key, NoticeQueue::kFree);
}

} // namespace
