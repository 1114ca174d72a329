/*
 * Checks which chapters open when others are cleared, how rooms and phases map to chapters, and
 * when a reward is met, available and granted. The functions share one global progress record, so
 * a clear changes what ChapterIsOpened and RewardConditionMet answer next. Loops that change the
 * record for each row therefore call cGameProgress::Clear() first, while the remaining steps build
 * on the state left by the lines above them and can't be reordered freely.
 */
#include "ProgressTestSupport.h"

#include "scene/ChapterRecords.h"

#include <cstring>
#include <functional>

namespace {

class ChapterTest : public ProgressTest {
protected:
    void ClearAll(int d)
    {
        for (int c = 1; c <= 18; ++c)
            ChapterSetCleared(c, d);
    }
};

TEST_F(ChapterTest, ResetOpensChaptersZeroAndOneOnTheLowerDifficulties)
{
    for (int d = 0; d < 5; ++d)
        for (int c = 0; c < 20; ++c)
            EXPECT_EQ(ChapterIsOpened(c, d), c <= 1 && d <= 2 ? 1 : 0) << c << " " << d;
}

struct cClearCase {
    const char* name;
    int chapter, difficulty;
    std::vector<std::pair<int, int>> opened;    // (chapter, difficulty) now open
    std::vector<std::pair<int, int>> closed;    // still closed
};

TEST_F(ChapterTest, SetClearedOpensTheNextChapter)
{
    // Difficulties 0 to 2 open together, while 3 opens alone: clearing 17 on 1 opens 18 on 0, 1
    // and 2, but clearing 5 on 3 leaves 6 closed on 2 and 4. A difficulty of -1 is refused, so it
    // is not the same as kAnyDifficulty.
    const cClearCase cases[] = {
        {"17 on 1 opens 18 on 0-2", 17, 1, {{18, 0}, {18, 1}, {18, 2}}, {{18, 3}}},
        {"18 opens nothing", 18, 2, {}, {{19, 2}, {19, 0}}},
        {"5 on 3 opens 6 on 3 only", 5, 3, {{6, 3}}, {{6, 2}, {6, 4}}},
        {"any difficulty clears all five", 9, kAnyDifficulty, {{10, 0}, {10, 3}, {10, 4}}, {{11, 4}}},
        {"negative chapter changes nothing", -1, 2, {}, {{0, 3}}},
        {"negative difficulty changes nothing", 3, -1, {}, {{4, 0}}},
    };
    for (const cClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a chapter opened by an earlier row from satisfying this one.
        cGameProgress::Clear();
        ChapterSetCleared(c.chapter, c.difficulty);
        for (auto [ch, d] : c.opened)
            EXPECT_EQ(ChapterIsOpened(ch, d), 1) << ch << " " << d;
        for (auto [ch, d] : c.closed)
            EXPECT_EQ(ChapterIsOpened(ch, d), 0) << ch << " " << d;
    }
    // Chapter 19 keeps one record for every difficulty.
    ChapterSetCleared(19, 4);
    EXPECT_EQ(ChapterRecordIsCleared(19, 2), 1);
    EXPECT_EQ(ChapterRecordIsCleared(19, 0), 1);
    // Both difficulties give the same pointer, which is why a clear on 4 also reads as cleared on
    // 2 and 0.
    EXPECT_EQ(ChapterRecordGet(19, 4), ChapterRecordGet(19, 2));
    EXPECT_EQ(ChapterRecordGet(20, 2), nullptr);
    EXPECT_EQ(ChapterRecordGet(19, 5), nullptr);
}

TEST_F(ChapterTest, ClearingTheLastChapterOnADifficultyOpensTheNext)
{
    // Clearing 1 to 18 on difficulty 2 opens 0 to 18 on 3, but neither chapter 19 there nor
    // anything checked on 4. Difficulty 4 needs the second pass on 3.
    ClearAll(2);
    for (int c = 0; c <= 18; ++c)
        EXPECT_EQ(ChapterIsOpened(c, 3), 1) << c;
    EXPECT_EQ(ChapterIsOpened(19, 3), 0);
    EXPECT_EQ(ChapterIsOpened(0, 4), 0);
    ClearAll(3);
    EXPECT_EQ(ChapterIsOpened(7, 4), 1);
    EXPECT_EQ(AllChaptersCleared(kAnyDifficulty), 1);
}

TEST_F(ChapterTest, ChapterOfRoomFollowsTheTable)
{
    struct cCase {
        int room, phase, chapter;
    };
    // One room can belong to several chapters, so the phase decides: 0x210 is chapter 7 in phase
    // 13, chapter 8 in phase 14 and none (-1) in phase 16.
    const cCase cases[] = {
        {0x210, 13, 7}, {0x210, 14, 8}, {0x210, 16, -1}, {0x1A0, 0, 0}, {0x1B0, 0, -1}, {0x1B0, 1, 1},
        {0x320, 14, 12}, {0xB00, 0, -1}, {0xB00, 1, 19}, {0x5E0, 4, 18}, {0x110, -1, -1}, {0x999, 0, -1},
    };
    // std::hex stays in force for the rest of the message, so a failing phase 14 is printed as e.
    for (const cCase& c : cases)
        EXPECT_EQ(ChapterOfRoom(c.room, c.phase), c.chapter) << std::hex << c.room << " " << c.phase;
    int room = 0, phase = 0;
    EXPECT_EQ(ChapterFirstRoom(8, &room, &phase), 1);
    EXPECT_EQ(room, 0x210);
    EXPECT_EQ(phase, 14);
    EXPECT_EQ(ChapterFirstRoom(25, &room, &phase), 0);
    // A failed lookup still writes the output, replacing the 0x210 left by the call before.
    EXPECT_EQ(room, -1);
    EXPECT_EQ(NextChapter(18), 18);
    EXPECT_EQ(NextChapter(-1), -1);
    EXPECT_EQ(NextChapter(4), 5);
}

struct cRewardCase {
    int type;
    std::function<void()> meet;
};

TEST_F(ChapterTest, EachRewardIsMetOnlyByItsCondition)
{
    const auto clearAll = [](int d) {
        for (int c = 1; c <= 18; ++c)
            ChapterSetCleared(c, d);
    };
    // Copies the four bytes at offset 4 of the summary, which has no named field here. For type
    // 10, 647999 frames on difficulty 4 are accepted, while 648000 on difficulty 2 are refused
    // below.
    const auto playTime = [](int d, std::uint32_t frames) { std::memcpy(GetDifficultySummary(d) + 4, &frames, 4); };
    const cRewardCase cases[] = {
        {0, [&] { clearAll(2); }},
        {1, [&] { clearAll(3); }},
        {2, [&] { clearAll(2); for (int c = 1; c <= 18; ++c) GetChapterSummary(2, c)[0] = 7; }},
        {3, [] { ChapterSetCleared(19, 0); }},
        {4, [] { ChapterSetCleared(18, 4); }},
        {5, [&] { clearAll(4); }},
        {6, [&] { clearAll(3); }},
        {7, [] { gGameProgress.chaptersFinishedHard = 100; }},
        {8, [&] { clearAll(2); }},
        {9, [&] { clearAll(1); gGameProgress.difficulty = 3; }},
        {10, [&] { clearAll(4); playTime(2, 1); playTime(4, 647999); }},
        {11, [] { for (int i = 1; i <= 50; ++i) DiscoveryMarkSilent(i); }},
        {12, [] { for (int i = 1; i <= 100; ++i) DiscoveryMarkSilent(i); }},
        {13, [] { gGameProgress.currencyTotal = 10000000; }},
        {14, [&] { clearAll(3); }},
        {15, [] { gGameProgress.challengeBits[1] = 0xFFFFF800u; }},
        {17, [] { cGameProgress::SetFlagSet3(2); }},
        {18, [] { cGameProgress::SetFlagSet3(2); }},
    };
    // Not met on a fresh record, except type 16, which always is.
    for (int type = 0; type < kRewardTypes; ++type)
        EXPECT_EQ(RewardConditionMet(type), type == 16 ? 1 : 0) << type;
    EXPECT_EQ(RewardCountMet(), 1);
    for (const cRewardCase& c : cases) {
        cGameProgress::Clear();
        c.meet();
        EXPECT_EQ(RewardConditionMet(c.type), 1) << c.type;
        EXPECT_EQ(RewardIsAvailable(c.type), 1) << c.type;
        // Granting is what ends availability, so both checks above must come before it.
        RewardGrant(c.type);
        EXPECT_EQ(RewardIsAvailable(c.type), 0) << c.type;
    }
    // The near misses.
    cGameProgress::Clear();
    ClearAll(2);
    GetChapterSummary(2, 9)[0] = 6;
    EXPECT_EQ(RewardConditionMet(2), 0);
    playTime(2, 648000);
    EXPECT_EQ(RewardConditionMet(10), 0);
    gGameProgress.variantClass = 2;
    EXPECT_EQ(RewardConditionMet(14), 0);
    gGameProgress.variantClass = 1;
    cGameProgress::SetFlagSet3(2);
    // Flag 2 alone meets type 17 on a cleared record; with variantClass at 1 it does not.
    EXPECT_EQ(RewardConditionMet(17), 0);
    gGameProgress.challengeBits[1] = 0xFFFFF000u; // 20 of 21
    // The percentage is cut, not rounded up: 20 * 100 / 21 is 95.2, giving 95.
    EXPECT_EQ(ChallengeWonPercent(), 95);
    EXPECT_EQ(RewardConditionMet(15), 0);
    gGameProgress.currencyTotal = 9999999;
    EXPECT_EQ(RewardConditionMet(13), 0);
}

TEST_F(ChapterTest, RewardGrantsGiveTheirGoods)
{
    // RewardGrant hands out the goods without checking the condition: this record is fresh, and
    // type 15 is not met on it.
    RewardGrant(15);
    EXPECT_EQ(cGameProgress::TestFlagSet1(7), 1);
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(ChapterIsOpened(19, d), 1);
    RewardGrant(5);
    EXPECT_EQ(ItemGetCount(38), 1);
    RewardGrant(8);
    EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(11), 1);
    RewardGrant(2);
    EXPECT_NE(gGameProgress.unlock2 & 0x2000u, 0u);
    RewardGrant(0);
    EXPECT_EQ(cGameProgress::GetMaxSelectableDifficulty(), 3);
    // List B: 16 and then whichever others are available, in list order.
    EXPECT_EQ(RewardCountAvailable(1), 1);
    EXPECT_EQ(RewardGetAvailable(0, 1), 16);
    // An index past the end or below zero gives 0, which is also the number of a reward type, so
    // only the count tells the two apart.
    EXPECT_EQ(RewardGetAvailable(1, 1), 0);
    EXPECT_EQ(RewardGetAvailable(-1, 1), 0);
}

} // namespace
