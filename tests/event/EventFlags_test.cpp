// What the event raises for others: the game-state flags over GameFlags
// word 2 on, the end element of the HUD and the loading indicator's word.

#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "ui/HudSystem.h"
#include "ui/LoadingIndicator.h"
#include "ui/UiSystem.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"

#include <gtest/gtest.h>

#include <string>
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

// The event's end element is the facade's event notice, element 0x912 at
// priority 254 (its creation and its close after 60 frames are tested with
// the facade); without an element manager it is refused and said so.
TEST(EventEndElement, IsTheFacadesEventNoticeAndIsRefusedWithoutElements)
{
    static std::vector<std::string> lines;
    lines.clear();
    const Hw::DebugSink old = Hw::SetDebugSink([](const std::string& line) { lines.push_back(line); });
    OpenEventEndElement();
    Hw::SetDebugSink(old);
    EXPECT_EQ(HudWorkManager::Find(HudSystem::kEventNoticeId), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("event end element 0x912 not opened"), std::string::npos) << lines[0];
    EXPECT_EQ(HudSystem::kEventNoticePriority, 254);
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
