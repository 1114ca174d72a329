// The statistics and achievement services over the local client, the
// achievement table's conditions, its unlock, commit and copy passes, and
// the notice's timing.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "hw/app/GameFlags.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/TestFolder.h"
#include "save/AchievementNames.h"
#include "save/AchievementNotice.h"
#include "save/Achievements.h"
#include "save/HwAchievements.h"
#include "save/PlatformService.h"
#include "save/cPlatformStats.h"
#include "scene/BattleResults.h"
#include "scene/ChapterRecords.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressBits.h"
#include "ui/HudAchievementNotice.h"

namespace {

namespace fs = std::filesystem;

// Receives the client's stored notifications and counts them. The contents do not matter here,
// only how many arrive.
struct cStoreCounter {
    int stores = 0;
    void OnStored(Platform::ServiceStatsStored*) { ++stores; }
};

// Gives each test a new local store with a running client and clean progress, achievement and
// notice state. The achievement code keeps its state in globals, so whatever is not reset here
// would pass from one test to the next.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = UniqueTestFolder("zv_achieve_");
        // A folder left by an earlier run could hold unlocked achievements, so it is removed
        // before the store opens.
        fs::remove_all(folder);
        ASSERT_TRUE(Platform::GetLocalServiceStore().Open(folder.string()));
        // The client starts on the opened store and the game's service layer on the started
        // client. Each step needs the one before it, so a failure stops the test at once.
        ASSERT_TRUE(Platform::ServiceStartup());
        ASSERT_EQ(PlatformServiceStartup(), 1);
        cGameProgress::Clear();
        DiscoveryNoticesReset();
        AchievementInit();
        AchievementNotice::Init();
        HudClearAchievementNotice();
        // The HUD's notice, as the UI system hands it in (its initialiser is
        // linked only where the program reaches the UI system).
        HudSystem::HandInAchievementNotice();
    }
    void TearDown() override
    {
        // Faults set by a test are lifted before the shutdown calls. The rest goes in the reverse
        // order of SetUp(), and the folder is deleted after the store has let go of it.
        Platform::ClearServiceFaults();
        PlatformServiceShutdown();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
        fs::remove_all(folder);
    }
    // The message pump, then the statistics step, as a frame runs them.
    void Frame()
    {
        // Callbacks come first, so an answer that has arrived is known to the statistics step of
        // the same frame.
        Platform::ServiceRunCallbacks();
        PlatformServicesUpdate();
    }
    // The statistics requested and received.
    void ReceiveStats()
    {
        // The first frame sends the request and the second brings its answer, after which the
        // statistics count as valid.
        Frame();
        Frame();
        ASSERT_TRUE(PlatformStats().IsValid());
    }
    // Asks the store directly and not the achievement table, which tells an unlock that reached
    // the client from one that was only marked.
    bool StoreHas(int n) const { return Platform::GetLocalServiceStore().IsUnlocked(AchievementTableName(n)); }
    fs::path folder;
};

} // namespace

TEST_F(AchievementsTest, NamesAreCheckedAgainstTheClientsOrder)
{
    EXPECT_EQ(AchievementName(0), nullptr);
    EXPECT_EQ(AchievementName(51), nullptr);
    EXPECT_STREQ(AchievementName(1), "ACHIEVEMENT_00_PLAY_CLEAR_PROLOGUE");
    EXPECT_STREQ(AchievementName(50), "ACHIEVEMENT_93_SCE_TRAIN_EVADE");
    std::vector<std::string> names;
    for (int i = 1; i <= kAchievementCount; ++i)
        names.emplace_back(AchievementTableName(i));
    // Exchanges the first two names the client reports. Entry 1 then no longer matches its
    // position and loses its name, while entry 3 keeps its own.
    std::swap(names[0], names[1]);
    Platform::GetLocalServiceStore().SetAchievementNames(names);
    ReceiveStats();
    EXPECT_EQ(AchievementName(1), nullptr) << "the client holds another name at that position";
    // An entry without a name is dropped before it is marked, so it is not mistaken for done.
    AchievementUnlock(0, 1);
    EXPECT_EQ(AchievementIsMarked(1), 0);
    EXPECT_NE(AchievementName(3), nullptr);
    cPlatformStats::RegisterAchievements();
}

TEST_F(AchievementsTest, AnUnlockIsSentOnceAndTwoInAFrameGiveOneStore)
{
    cStoreCounter counter;
    // The counter is declared before the notification that points to it and is therefore destroyed
    // after it.
    Platform::ServiceNotification<cStoreCounter, Platform::ServiceStatsStored> stored(&counter,
                                                                                      &cStoreCounter::OnStored);
    ReceiveStats();
    // Entries run from 1 to 50; the numbers beside that range must not ask for a store.
    for (int n : {0, 51, -1}) {
        AchievementUnlock(0, n);
        EXPECT_EQ(AchievementStorePending(), 0) << n;
    }
    // Both unlocks fall between two frames. Each reaches the store's data at once, but the request
    // to save them is a single flag that the next frames work off.
    AchievementUnlock(0, 50);
    AchievementUnlock(0, 7);
    EXPECT_TRUE(StoreHas(50) && StoreHas(7));
    EXPECT_EQ(AchievementStorePending(), 1);
    // Several frames pass so that the store can be sent and its notification can come back to the
    // counter.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(counter.stores, 1) << "one store for the frame's two unlocks";
    EXPECT_EQ(AchievementStorePending(), 0);
    EXPECT_EQ(AchievementIsMarked(50), 1) << "the store forgets nothing";
    EXPECT_EQ(AchievementIsMarked(49), 0);
    EXPECT_EQ(AchievementIsUnlocked(0, 50), 1);
    // The mark of the first unlock stops the second, so neither a store request nor a notification
    // follows.
    AchievementUnlock(0, 50);
    EXPECT_EQ(AchievementStorePending(), 0) << "a second unlock is not sent";
    Frame();
    EXPECT_EQ(counter.stores, 1);
}

// Marks and the client's answers are separate. The unlock is marked although the client was not
// reached, while AchievementIsUnlocked() returns 0 because it needs valid statistics.
TEST_F(AchievementsTest, WithoutStatisticsAnUnlockCountsAsDoneAndIsNotReported)
{
    Platform::SetServiceFault(Platform::eServiceCall::RequestStats, {true, 0, false});
    Frame();
    Frame();
    ASSERT_FALSE(PlatformStats().IsValid());
    AchievementUnlock(0, 3);
    EXPECT_EQ(AchievementIsMarked(3), 1);
    EXPECT_FALSE(StoreHas(3)) << "the client was not reached";
    EXPECT_EQ(AchievementIsUnlocked(0, 3), 0);
    // Entry 4 is unlocked in the store itself, so the 0 below comes from the missing statistics
    // and not from a missing unlock.
    Platform::GetLocalServiceStore().Unlock(AchievementTableName(4));
    EXPECT_EQ(AchievementIsUnlocked(0, 4), 0) << "no answers before the statistics";
}

TEST_F(AchievementsTest, AStoreAnsweredInvalidParameterLetsUnlocksGoOn)
{
    Platform::SetServiceFault(Platform::eServiceCall::RequestStats, {false, 0, true});
    Frame();
    Frame();
    ASSERT_FALSE(PlatformStats().IsValid()) << "the statistics failed";
    Platform::ServiceStatsStored record{Platform::kLocalAppId, Platform::kServiceResultInvalidParam};
    // The answer is queued by hand, since no store was requested. The next frame delivers it, and
    // its invalid-parameter result makes the statistics valid although receiving them had failed.
    Platform::ServiceQueueNotification(Platform::ServiceStatsStored::kId, &record, sizeof record, 0);
    Frame();
    EXPECT_TRUE(PlatformStats().IsValid());
}

TEST_F(AchievementsTest, ConditionsReadTheProgressRecord)
{
    const auto setStat = [](int n, std::uint32_t v) {
        // Statistics words are counted in steps of four bytes from the collectibles member, so
        // word 66 lies 264 bytes behind its start.
        std::memcpy(reinterpret_cast<std::uint8_t*>(&gGameProgress) + offsetof(cGameProgress, collectibles) + 4 * n, &v, 4);
    };
    setStat(66, 9);
    EXPECT_FALSE(AchievementConditionHolds(23));
    setStat(66, 10);
    EXPECT_TRUE(AchievementConditionHolds(23)) << "ACHIEVEMENT_42_TECH_EVADE_10: statistics word 66";
    // As a signed number this would be -1 and lie below any positive threshold.
    setStat(52, 0xFFFFFFFFu);
    EXPECT_TRUE(AchievementConditionHolds(22)) << "unsigned compares";
    setStat(56, 3);
    EXPECT_TRUE(AchievementConditionHolds(30));
    EXPECT_FALSE(AchievementConditionHolds(29));
    cGameProgress::SetMarkBit(3);
    EXPECT_TRUE(AchievementConditionHolds(50));
    EXPECT_FALSE(AchievementConditionHolds(47));
    cGameProgress::SetMarkBit(5);
    EXPECT_TRUE(AchievementConditionHolds(27));
    // Chapters 2 to 5 on difficulty 2 satisfy entry 8. They satisfy entry 2 as well, because it
    // takes chapter 5 on any difficulty, but not entry 1 and not the entries for difficulty 3.
    for (int c = 2; c <= 5; ++c)
        ChapterSetCleared(c, 2);
    EXPECT_TRUE(AchievementConditionHolds(8));
    EXPECT_TRUE(AchievementConditionHolds(2)) << "chapter 5 on any difficulty";
    EXPECT_FALSE(AchievementConditionHolds(1));
    EXPECT_FALSE(AchievementConditionHolds(14)) << "difficulty 3";
    for (int k : {0, 51})
        EXPECT_FALSE(AchievementConditionHolds(k));
}

// Follows one pass from check to notice. The check marks all thirteen entries and keeps the last
// as pending, the commit announces that one, and the sync copies the rest without announcing them.
TEST_F(AchievementsTest, HardChaptersUnlockOnePassWithTheLastPendingAndOneNotice)
{
    ReceiveStats();
    for (int c = 1; c <= 18; ++c)
        ChapterSetCleared(c, 3);
    // The notice reads a fixed clock at 0, so the later jump to 281 ms decides exactly when it
    // opens.
    AchievementNotice::SetClock([] { return std::uint32_t{0}; });
    AchievementCheck();
    std::vector<int> unlocked;
    for (int k = 1; k <= kAchievementCount; ++k)
        if (AchievementIsMarked(k))
            unlocked.push_back(k);
    EXPECT_EQ(unlocked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(AchievementPending(), 19);
    AchievementCheck();
    EXPECT_EQ(AchievementPending(), 19) << "nothing while one is pending";
    // Returns 0 when an entry was pending and takes it; a further call finds nothing and returns
    // -1.
    EXPECT_EQ(AchievementCommit(), 0);
    EXPECT_EQ(AchievementPending(), -1);
    EXPECT_EQ(AchievementCommit(), -1);
    EXPECT_EQ(ItemTestExtraBit(19), 1) << "set with its announcement";
    EXPECT_EQ(ItemTestExtraBit(1), 0);
    // The commit set the extra bit of entry 19 alone. This pass sets the bits of the other
    // unlocked entries, which brings the count to 13.
    AchievementSync();
    EXPECT_EQ(ItemTestExtraBit(1), 1) << "the copy pass";
    EXPECT_EQ(ItemTestExtraBit(8), 0);
    EXPECT_EQ(DiscoveryCount(), 13);
    EXPECT_EQ(AchievementNotice::State(), AchievementNotice::kWaiting);
    AchievementNotice::SetClock([] { return std::uint32_t{281}; });
    AchievementNotice::Step();
    EXPECT_EQ(HudAchievementNoticeOpens(), 1);
    // A second round over unchanged progress must not open the notice again.
    AchievementCheck();
    AchievementCommit();
    AchievementNotice::Step();
    EXPECT_EQ(HudAchievementNoticeOpens(), 1) << "one notice";
    AchievementNotice::SetClock(nullptr);
}

// Entry 25 needs both the marks and the graded flag. Its test clears the flag, so asking has a
// side effect and a second question gives false until the next grading.
TEST_F(AchievementsTest, TheGradedEntryIsTestedOnlyRightAfterAGrading)
{
    ReceiveStats();
    std::uint32_t marks = 0xFFC00000u; // ten top-rank marks
    std::memcpy(ChapterRecordGet(3, 2)->reserved2, &marks, sizeof marks);
    ClearTopRankChanged();
    EXPECT_FALSE(AchievementConditionHolds(25));
    // The reset that raises the flag runs between restoring and shutting down the combo manager.
    ComboManager::Restore();
    VerseSystemReset(); // raises the graded flag
    ComboManager::Shutdown();
    ASSERT_EQ(GetTopRankChanged(), 1);
    EXPECT_TRUE(AchievementConditionHolds(25));
    EXPECT_EQ(GetTopRankChanged(), 0) << "the test clears the flag";
    EXPECT_FALSE(AchievementConditionHolds(25));
}

TEST_F(AchievementsTest, AnUnlockFromElsewhereIsCopiedWithoutANotice)
{
    ReceiveStats();
    // The unlock is made in the store and not through the achievement code, like one from another
    // run. No condition holds, so the check leaves nothing pending and the sync only copies the
    // bit.
    Platform::GetLocalServiceStore().Unlock(AchievementTableName(12));
    AchievementCheck();
    EXPECT_EQ(AchievementPending(), -1);
    AchievementSync();
    EXPECT_EQ(ItemTestExtraBit(12), 1);
    EXPECT_EQ(AchievementNotice::State(), AchievementNotice::kIdle);
    EXPECT_EQ(DiscoveryNotice(0).number, 0xFF) << "no announcement";
}

namespace {

// The clock is handed over as a plain function, so the time it returns has to be kept in a global
// that the test can move.
std::uint32_t gFakeNow = 0;
std::uint32_t FakeNow()
{
    return gFakeNow;
}

} // namespace

// Walks the notice through waiting, open, closing and a restart while closing. It opens once more
// than 280 ms have passed and closes once more than 6,500 ms have passed since the last start.
TEST_F(AchievementsTest, TheNoticeStaysUntil6500MsAfterTheLastStartAcrossAWrap)
{
    AchievementNotice::SetClock(FakeNow);
    // Starts 4,096 ms before the 32-bit clock wraps, close enough for the open time to run across
    // 0.
    gFakeNow = 0xFFFFF000u;
    AchievementNotice::Start();
    gFakeNow += 280;
    AchievementNotice::Step();
    EXPECT_EQ(HudSystem::IsAchievementNoticeOpen(), 0) << "not before 280 ms";
    gFakeNow += 1;
    AchievementNotice::Step();
    EXPECT_EQ(HudSystem::IsAchievementNoticeOpen(), 1);
    gFakeNow += 3000; // past the wrap
    // Starting again while the notice is open does not open a second one; it moves the closing
    // time back.
    AchievementNotice::Start();
    const std::uint32_t second = gFakeNow;
    // Here second is 0xFFFFFCD1, and adding 6,500 wraps to 5,685. Only an unsigned difference
    // gives 6,500 elapsed; comparing the two times directly would go wrong.
    gFakeNow = second + 6500;
    AchievementNotice::Step();
    EXPECT_EQ(HudSystem::IsAchievementNoticeOpen(), 1) << "6,500 ms after the second start";
    gFakeNow = second + 6501;
    AchievementNotice::Step();
    EXPECT_EQ(HudSystem::IsAchievementNoticeOpen(), 0);
    EXPECT_EQ(AchievementNotice::State(), AchievementNotice::kClosing);
    // A start during closing is remembered and not lost. The next step goes back to waiting, and
    // after another 281 ms the notice opens for the second time.
    AchievementNotice::Start();
    EXPECT_EQ(AchievementNotice::State(), AchievementNotice::kClosingThenShow);
    AchievementNotice::Step();
    EXPECT_EQ(AchievementNotice::State(), AchievementNotice::kWaiting);
    gFakeNow += 281;
    AchievementNotice::Step();
    EXPECT_EQ(HudAchievementNoticeOpens(), 2);
    AchievementNotice::SetClock(nullptr);
}

namespace {

void SetAchievementStatWord(int n, std::uint32_t v)
{
    std::memcpy(reinterpret_cast<std::uint8_t*>(&gGameProgress) + offsetof(cGameProgress, collectibles) + 4 * n, &v, 4);
}

void SetChapterClearedFlag(int c, int d)
{
    // Sets the cleared bit straight in the chapter's record for that difficulty; the conditions
    // read this bit.
    ChapterRecordGet(c, d)->flags |= 2;
}

void OwnTechniques(std::initializer_list<int> list)
{
    for (int t : list)
        ProgressBits::Set(gGameProgress.techniquesOwned, t);
}

void ObtainItems(int first, int last)
{
    // Both ends are included, so ObtainItems(18, 19) marks two items.
    for (int n = first; n <= last; ++n)
        ItemMarkObtained(n);
}

void RaiseBattleGraded()
{
    // Raises the flag that entry 25 needs. That entry's test uses it up, so it has to be raised
    // anew before every evaluation.
    ComboManager::Restore();
    VerseSystemReset();
    ComboManager::Shutdown();
}

// Bit k - 1 for every entry whose condition the plain test passes.
std::uint64_t PlainHoldingEntries()
{
    // Fifty entries need a 64-bit word. Testing entry 25 clears the graded flag, so calling this
    // twice on the same state can give two different answers.
    std::uint64_t holds = 0;
    for (int k = 1; k <= kAchievementCount; ++k)
        if (AchievementConditionHolds(k))
            holds |= std::uint64_t{1} << (k - 1);
    return holds;
}

std::vector<int> EntriesOf(std::uint64_t holds)
{
    // Turns the bits back into entry numbers in rising order, bit 20 becoming entry 21, so that a
    // failed comparison prints readable lists.
    std::vector<int> entries;
    for (int k = 1; k <= kAchievementCount; ++k)
        if ((holds >> (k - 1) & 1) != 0)
            entries.push_back(k);
    return entries;
}

// A named progress state and the entries expected to hold in it. The setter is a plain function
// pointer, so its lambda cannot capture anything, and the list must rise because it is compared
// with EntriesOf().
struct cProgressCase {
    const char* name;
    void (*set)();
    std::vector<int> holds;
};

// Eleven techniques that entry 38 needs besides number 4. The variant class set to 1 makes up for
// the missing 4.
const std::vector<int> kRequiredTechniqueList = {8, 10, 6, 7, 15, 18, 16, 13, 14, 3, 23};

// The setters assume that ResetProgressCase() has just run, and each runs twice: once for the
// plain tests and once for the single pass.
const cProgressCase kProgressCases[] = {
    {"nothing", [] {}, {}},
    {"chapters 1-18 on difficulty 3",
     [] {
         for (int c = 1; c <= 18; ++c)
             SetChapterClearedFlag(c, 3);
     },
     {1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19}},
    {"chapters on mixed difficulties",
     [] {
         // Clears on different difficulties must not be added together. Chapters 2 to 5 on
         // difficulty 2 give entry 8, but chapters 6 and 8 alone on difficulty 3 give none of 14
         // to 19.
         SetChapterClearedFlag(5, 0);
         SetChapterClearedFlag(1, 4);
         for (int c = 2; c <= 5; ++c)
             SetChapterClearedFlag(c, 2);
         SetChapterClearedFlag(6, 3);
         SetChapterClearedFlag(8, 3);
         SetChapterClearedFlag(17, 1);
     },
     {1, 2, 3, 6, 8}},
    {"every chapter on difficulty 4, 18 missing on 2",
     [] {
         for (int c = 1; c <= 18; ++c)
             SetChapterClearedFlag(c, 4);
         // Without chapter 18 on difficulty 2, entries 12 and 13 are missing. Difficulty 4 does
         // not stand in for 2 or 3, so 14 to 19 are missing as well.
         for (int c = 1; c <= 17; ++c)
             SetChapterClearedFlag(c, 2);
     },
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}},
    {"statistics at and below their thresholds",
     [] {
         // Some words sit exactly at a threshold and some one below. Word 52 at 1 gives entry 21
         // but not 22, and word 66 at 9 is one short of the 10 that entry 23 needs.
         for (auto [n, v] : {std::pair<int, std::uint32_t>{52, 1}, {66, 9}, {53, 10}, {54, 19}, {57, 10},
                             {55, 0xFFFFFFFFu}, {56, 2}, {59, 5}, {61, 20}, {60, 19}, {62, 10}, {63, 20}})
             SetAchievementStatWord(n, v);
     },
     {21, 24, 28, 29, 31, 32, 33, 35, 36}},
    {"mark bits",
     [] {
         // Bit 3 is left out, so entry 50 must not appear; bit 5 gives entry 27.
         for (int n : {0, 2, 5, 4, 31})
             cGameProgress::SetMarkBit(n);
     },
     {27, 47, 49}},
    {"three listed techniques", [] { OwnTechniques({8, 23, 4}); }, {37}},
    {"the required techniques without 4",
     [] {
         for (int t : kRequiredTechniqueList)
             ProgressBits::Set(gGameProgress.techniquesOwned, t);
     },
     {37}},
    {"the required techniques and the variant class",
     [] {
         for (int t : kRequiredTechniqueList)
             ProgressBits::Set(gGameProgress.techniquesOwned, t);
         gGameProgress.variantClass = 1;
     },
     {37, 38}},
    {"every technique while they are held back",
     [] {
         // All techniques are owned, yet the game flag keeps them from counting, so neither 37 nor
         // 38 holds.
         gGameProgress.techniquesOwned = 0xFFFFFFFFu;
         GameFlags::SetBits(2, 0x4);
     },
     {}},
    {"three weapons",
     [] {
         ObtainItems(18, 19);
         ItemMarkObtained(22);
     },
     {39}},
    {"three weapons, one with its notice queued",
     [] {
         ObtainItems(18, 19);
         ItemMarkObtained(22);
         // An item whose notice is still queued does not count yet. That leaves two weapons, one
         // too few for entry 39.
         QueueGuideNotice(0, 22);
         EXPECT_EQ(GuideNoticeSlot(0).item, 22);
     },
     {}},
    {"every weapon and book", [] { ObtainItems(18, 67); }, {39, 40, 46}},
    {"every book but one",
     [] {
         // Item 55 is the gap in the range 40 to 67. Item 82 lies outside the range and must not
         // make up for it.
         ObtainItems(40, 54);
         ObtainItems(56, 67);
         ItemMarkObtained(82);
     },
     {}},
    {"secret areas found and half cleared",
     [] {
         // The two words have their top 21 and top 11 bits set, 32 together. That is enough for
         // entries 43 and 44 but not for 45.
         gGameProgress.challengeBits[0] = 0xFFFFF800u;
         gGameProgress.challengeBits[1] = 0xFFE00000u;
     },
     {43, 44}},
    {"treasures found without a total", [] { SetAchievementStatWord(46, 500); }, {}},
    {"ten top-rank marks after a grading",
     [] {
         std::uint32_t marks = 0xFFC00000u;
         std::memcpy(ChapterRecordGet(3, 2)->reserved2, &marks, sizeof marks);
         RaiseBattleGraded();
     },
     {25}},
    {"everything but a treasure total",
     [] {
         for (int d = 2; d <= 4; ++d)
             for (int c = 1; c <= 18; ++c)
                 SetChapterClearedFlag(c, d);
         // Gives words 46 to 66 the value 100, enough for the entries tested on them. The treasure
         // entries 41 and 42 still fail because no treasure total is set.
         for (int n = 46; n <= 66; ++n)
             SetAchievementStatWord(n, 100);
         gGameProgress.markBits = 0xFFFFFFFFu;
         gGameProgress.techniquesOwned = 0xFFFFFFFFu;
         ObtainItems(18, 67);
         gGameProgress.challengeBits[0] = gGameProgress.challengeBits[1] = 0xFFFFFFFFu;
         std::uint32_t marks = 0xFFC00000u;
         std::memcpy(ChapterRecordGet(3, 2)->reserved2, &marks, sizeof marks);
         RaiseBattleGraded();
     },
     {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
      25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45, 46, 47, 48, 49, 50}},
};

void ResetProgressCase()
{
    // Clearing the progress record is not enough: queued guide notices, the flag that holds
    // techniques back and the graded flag are kept outside it, and cases above change all three.
    cGameProgress::Clear();
    GuideNoticesClearSlots();
    GameFlags::ClearBits(2, 0x4);
    ClearTopRankChanged();
}

} // namespace

// Compares two ways to the same answer, the test of one entry at a time and the single pass over
// all of them. Both are also held against the written lists, so an error they share would show
// too.
TEST_F(AchievementsTest, TheOnePassTestsAnswerAsThePlainTestsOverProgressStates)
{
    std::uint64_t all = 0;
    for (const cProgressCase& c : kProgressCases) {
        ResetProgressCase();
        c.set();
        const std::uint64_t plain = PlainHoldingEntries();
        EXPECT_EQ(GetTopRankChanged(), 0) << c.name;
        // The plain tests have used up the graded flag, so the state is built again from the start
        // before the single pass sees it.
        ResetProgressCase();
        c.set();
        const std::uint64_t fast = AchievementHoldingEntries();
        EXPECT_EQ(GetTopRankChanged(), 0) << c.name << ": the pass clears the graded flag";
        EXPECT_EQ(EntriesOf(fast), EntriesOf(plain)) << c.name;
        EXPECT_EQ(EntriesOf(plain), c.holds) << c.name;
        // Collects what held in some case. The total of 48 is the fifty entries less 41 and 42, so
        // a condition no case reaches would be noticed.
        all |= plain;
    }
    ResetProgressCase();
    EXPECT_EQ(AchievementHoldingEntries(), 0u);
    EXPECT_EQ(EntriesOf(all).size(), 48u) << "every entry but the treasure ones";
}

// Progress words are changed up and down between checks. Pending follows what holds at the moment
// of the check, while marks stay once set.
TEST_F(AchievementsTest, TheUnlockPassFollowsTheWordsBetweenTwoChecks)
{
    ReceiveStats();
    SetAchievementStatWord(52, 1);
    SetChapterClearedFlag(1, 0);
    AchievementCheck();
    EXPECT_EQ(AchievementPending(), 21);
    EXPECT_EQ(EntriesOf(PlainHoldingEntries()), (std::vector<int>{1, 21}));
    EXPECT_EQ(AchievementCommit(), 0);
    // Entry 21 stops holding here but stays in the marked list below, and entry 1 holds on through
    // chapter 1.
    SetAchievementStatWord(52, 0);
    SetAchievementStatWord(66, 10);
    cGameProgress::SetMarkBit(3);
    AchievementCheck();
    EXPECT_EQ(AchievementPending(), 50) << "the last entry that holds now";
    std::vector<int> marked;
    for (int k = 1; k <= kAchievementCount; ++k)
        if (AchievementIsMarked(k))
            marked.push_back(k);
    EXPECT_EQ(marked, (std::vector<int>{1, 21, 23, 50}));
    EXPECT_EQ(AchievementCommit(), 0);
    // Takes away the grounds for entries 1 and 50. Word 66 is still 10, so 23 is now the last
    // entry that holds and becomes pending although it was sent before.
    ChapterRecordGet(1, 0)->flags = 0;
    gGameProgress.markBits = 0;
    AchievementCheck();
    EXPECT_EQ(AchievementPending(), 23) << "entry 50 no longer holds";
}

TEST_F(AchievementsTest, AnEntrySetInThisRunStaysPendingWithoutBeingSentAgain)
{
    ReceiveStats();
    SetAchievementStatWord(52, 1);
    AchievementCheck();
    EXPECT_EQ(AchievementStorePending(), 1);
    // Entry k is bit k - 1, which puts entry 21 at bit 20.
    EXPECT_EQ(AchievementMarkedEntries(), std::uint64_t{1} << 20);
    EXPECT_EQ(AchievementCommit(), 0);
    // The frames work off the store request, so a request seen after the next check could come
    // only from a second sending.
    Frame();
    Frame();
    ASSERT_EQ(AchievementStorePending(), 0);
    AchievementCheck();
    EXPECT_EQ(AchievementPending(), 21) << "the last entry that holds, sent or not";
    EXPECT_EQ(AchievementStorePending(), 0) << "not sent again";
    // The commit accepts the entry again and returns 0, but the notice stays in the waiting state
    // that the first commit started.
    EXPECT_EQ(AchievementCommit(), 0);
    EXPECT_EQ(AchievementNotice::State(), AchievementNotice::kWaiting) << "announced once, at the first commit";
}
