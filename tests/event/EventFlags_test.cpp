// What the event raises for others: the game-state flags over GameFlags
// word 2 on, the end element of the HUD and the loading indicator's word.

#include "event/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "ui/HudSystem.h"
#include "ui/LoadingIndicator.h"
#include "ui/UiSystem.h"
#include "ui/element/cHudBasicWork.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StateFlags, FlagNIsBitNOfTheGameFlagsFromWordTwo)
{
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    GameFlags::SetBits(2, 0x40000000);
    EXPECT_EQ(IsStateFlag(1), 1) << "a numbered event holds the game";
    EXPECT_EQ(IsStateFlag(0), 0);
    GameFlags::SetBits(3, 0x80000000);
    EXPECT_EQ(IsStateFlag(32), 1) << "word 3's top bit";
    EXPECT_EQ(IsStateFlag(-1), 0);
    EXPECT_EQ(IsStateFlag(62 * 32), 0) << "past the last word";
    SetStateFlagWord(0, 0x80000000u >> 6);
    EXPECT_EQ(GameFlags::Get(2), 0x2000000u);
    EXPECT_EQ(StateFlagWord(0), 0x2000000u);
    EXPECT_EQ(IsStateFlag(6), 1);
    SetStateFlagWord(1, 0x80000000u >> 5);
    EXPECT_EQ(IsStateFlagB(5), 1);
    EXPECT_EQ(IsStateFlag(5), 0) << "the second set stands apart";
    SetStateFlagWord(1, 0);
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

TEST(StateFlags, TestBitMsbFirstCountsFromTheTopBitOfOneWord)
{
    struct Case {
        std::uint32_t word;
        int n, set;
    };
    const Case cases[] = {{0x80000000u, 0, 1}, {0x80000000u, 31, 0}, {0x1u, 31, 1}, {0x40000000u, 1, 1},
                          {0xFFFFFFFFu, -1, 0}, {0xFFFFFFFFu, 32, 0}, {0u, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TestBitMsbFirst(c.word, c.n), c.set) << std::hex << c.word << " bit " << std::dec << c.n;
}

struct Notice : cHudBasicWork {
    static inline std::vector<unsigned> created;
    static inline int priority = 0, released = 0;
    void Close() override {}
};

TEST(EventEndElement, IsCreatedToldToCloseAfterSixtyFramesAndHandedBack)
{
    static Notice notice;
    HudSystem::SetWorkFactory({[](unsigned id, int priority) -> cHudWork* {
                                   Notice::created.push_back(id);
                                   Notice::priority = priority;
                                   return &notice;
                               },
                               [](cHudWork*) { ++Notice::released; }});
    OpenEventEndElement();
    HudSystem::SetWorkFactory({});
    ASSERT_EQ(Notice::created, std::vector<unsigned>{0x912});
    EXPECT_EQ(Notice::priority, 254);
    EXPECT_EQ(notice.closeAfterFrames, 1);
    EXPECT_EQ(notice.frameCounter, 60);
    EXPECT_EQ(notice.alpha, 1.0f);
    EXPECT_EQ(Notice::released, 1) << "not kept";
    OpenEventEndElement(); // no element: nothing to tell
    EXPECT_EQ(Notice::created.size(), 1u);
}

TEST(LoadingIndicator, KeepsItsRequestBits)
{
    LoadingIndicator::Reset();
    LoadingIndicator::Request(4);
    LoadingIndicator::Request(4);
    LoadingIndicator::Request(1);
    EXPECT_EQ(LoadingIndicator::GetBits(), 5u);
    EXPECT_EQ(LoadingIndicator::GetRequestCount(), 3);
    LoadingIndicator::Release(4);
    EXPECT_EQ(LoadingIndicator::GetBits(), 1u);
    LoadingIndicator::Release(1);
    EXPECT_EQ(LoadingIndicator::GetBits(), 0u);
    LoadingIndicator::Reset();
}

} // namespace
