// The battle's tables and readers without a world: grading, the chapter
// and difficulty grades, combo scoring's numbers, the "etb" and "brt"
// readers on fixture bytes, the challenge rows, button-mash prompts and the
// currency counter.

#include "fixtures/BrtWriter.h"
#include "fixtures/EtbWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "scene/BattleResults.h"
#include "scene/ChallengeTable.h"
#include "scene/ComboManager.h"
#include "scene/ComboRecord.h"
#include "scene/Currency.h"
#include "state/HudStatusWord.h"
#include "scene/EnemySetFile.h"
#include "state/GameProgress.h"
#include "scene/cButtonMash.h"
#include "scene/ButtonMashHud.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

VerseLimits Limits(const fixtures::BrtRecordSpec& record)
{
    const fixtures::Bytes b = fixtures::BuildBrt({record});
    // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return void.
    EXPECT_TRUE(BattleResultTable::Check(b.data(), b.size()));
    return BattleResultTable::Read(b.data(), 0);
}

TEST(BattleGrading, LimitsAreKeptAtEqualityAndMissedOneFrameOrPointBeyond)
{
    // Time limits are given in seconds and compared in frames at 60 a second, so 60 allows 3600
    // frames and 240 allows 14400. Time and damage must not exceed their limit, while a combo must
    // reach its threshold. Meeting the first row gives 7, each row further down one less, and
    // missing all four gives 3.
    const VerseLimits limits =
        Limits(fixtures::BrtSameRows(3, {{{60, 2, 100}, {120, 2, 200}, {180, 2, 300}, {240, 2, 400}}}));
    EXPECT_EQ(limits.group, 3);
    // Combo base 2: m(2) = 0.3, thresholds 260, 224, 211 (single precision), 200.
    const struct {
        int time, combo, damage;
        int timeGrade, comboGrade, damageGrade, rank, rankBonus;
    } cases[] = {
        {3600, 260, 100, 7, 7, 7, 8, 1000},     // every limit met exactly
        {3601, 260, 101, 6, 7, 6, 6, 600},      // one frame and one point beyond the first row
        {14400, 200, 400, 4, 4, 4, 4, 200},     // the last row's limits kept
        {14401, 199, 401, 3, 3, 3, 3, 0},       // every row missed
        {7201, 259, 100, 5, 6, 7, 6, 600},
    };
    // The three grades join into one rank: 5, 6 and 7 average 6 and give rank 6, while three
    // sevens give 8, one above the best single grade. The row's 250 is paid whatever the rank.
    for (const auto& c : cases) {
        VerseRecord t{};
        t.time = c.time;
        t.combo = c.combo;
        t.damage = c.damage;
        VerseBonus b{};
        const VerseRow row{1, 3, 0x120, {1, 1}, 1, 3, 3, 0, 0, {}, 250};
        GradeTally(t, b, &row, &limits, 2);
        EXPECT_EQ(t.timeGrade, c.timeGrade) << c.time;
        EXPECT_EQ(t.comboGrade, c.comboGrade) << c.combo;
        EXPECT_EQ(t.damageGrade, c.damageGrade) << c.damage;
        EXPECT_EQ(t.rank, c.rank) << c.time;
        EXPECT_EQ(b.rankBonus, c.rankBonus) << c.time;
        EXPECT_EQ(b.verseBonus, 250);
    }
    VerseRecord t{};
    // About a billion frames, far too long for any row above, so a grade of 7 here can only come
    // from there being no limits.
    t.time = 1 << 30;
    VerseBonus b{};
    GradeTally(t, b, nullptr, nullptr, 2);
    EXPECT_EQ(t.rank, 8) << "without limits every grade stays 7";
    EXPECT_EQ(b.verseBonus, 0);
}

TEST(BattleGrading, ChapterAndDifficultyGradesFollowTheirTables)
{
    const ChapterVerseRow chapterRow{5, nullptr, 10000};
    // The score is the average of the verses' medal points less the cost of items used. It rounds
    // to the nearest ten, halves up, but rank 8 needs the full 50: ranks 8 and 7 average 45 and
    // give only 7, while 5 and 4 average 15 and give 5.
    const struct {
        int count;
        std::uint8_t ranks[4];
        int item, uses;
        int rank, rankBonus, noItemBonus, combo;
    } cases[] = {
        {0, {}, 0, 0, 3, 0, 5000, 0},              // 0 verses: score 0 + 5 -> 0, rank 3, no items
        {3, {8, 8, 8}, 0, 0, 8, 10000, 5000, 30},  // average 50
        {2, {8, 7}, 0, 0, 7, 8000, 5000, 20},      // 45 -> 40
        {2, {5, 4}, 0, 0, 5, 4000, 5000, 20},      // average 15 + 5 -> 20; score 20 + 5 -> 20
        {3, {8, 8, 8}, 12, 1, 7, 8000, 5000, 30},  // item 12 costs 10 but keeps the no-item bonus
        {3, {8, 8, 8}, 8, 1, 7, 8000, 0, 30},      // item 8 costs 6: 44 -> 40
        {1, {3}, 13, 9, 3, 0, 0, 10},              // a negative score is 0
    };
    for (const auto& c : cases) {
        VerseRecord records[16] = {};
        // Verses count from 1, so records[0] stays empty and the rank comes from v - 1. Each verse
        // adds a combo of 10, which makes the chapter's combo 10 times the count.
        for (int v = 1; v <= c.count; ++v) {
            records[v].rank = c.ranks[v - 1];
            records[v].combo = 10;
        }
        ChapterTally t{};
        t.items[c.item] = static_cast<std::uint16_t>(c.uses);
        ChapterBonus b{};
        ChapterGradeFrom(t, b, &chapterRow, records, c.count);
        EXPECT_EQ(t.rank, c.rank) << c.count << " " << c.item;
        EXPECT_EQ(b.rankBonus, c.rankBonus) << c.count << " " << c.item;
        EXPECT_EQ(b.noItemBonus, c.noItemBonus) << c.item;
        EXPECT_EQ(b.chapterBonus, 10000);
        EXPECT_EQ(t.combo, c.combo);
    }
    // The same rounding as for the chapter: 35 is already 7 and 34 still 6, but 49 does not become
    // 8.
    const int difficulty[][2] = {{50, 8}, {49, 7}, {35, 7}, {34, 6}, {25, 6}, {15, 5}, {5, 4}, {4, 3}, {0, 3}};
    for (const auto& d : difficulty)
        EXPECT_EQ(DifficultyGrade(d[0]), d[1]) << d[0];
    // Verse grades end at 7, so 8 is worth nothing here. Medal ranks go up to 8, which is worth 50
    // below.
    const int points[][2] = {{7, 40}, {6, 30}, {5, 20}, {4, 10}, {3, 0}, {8, 0}};
    for (const auto& p : points)
        EXPECT_EQ(GradePoints(p[0]), p[1]) << p[0];
    const int medals[][2] = {{8, 50}, {7, 40}, {4, 10}, {3, 0}, {2, 0}, {1, 0}};
    for (const auto& m : medals)
        EXPECT_EQ(MedalPoints(m[0]), m[1]) << m[0];
}

TEST(BattleGrading, ItemUsesCountOnlyWhileTheTallyIsOnAndTheQuietRoomsForceItOff)
{
    // The flag words and the progress are shared with other tests, so the whole word is saved here
    // and stored back at the end.
    const std::uint32_t word2 = GameFlags::Get(2);
    GameFlags::SetBits(2, GameFlags::kInRoom);
    gGameProgress.checkpoint.areaRoom = 0x100;
    // The reset also turns the tally off, which is why the first item use is not counted.
    ChapterTallyReset();
    ChapterCountItemUse(3);
    EXPECT_EQ(ChapterTallyNow().items[3], 0) << "outside a battle";
    SetChapterTallyEnabled(1);
    ChapterCountItemUse(3);
    EXPECT_EQ(ChapterTallyNow().items[3], 1);
    // There is no reset between the rooms. The count stays at 1 through all five, and a single
    // room that let the tally run would make it 2.
    for (int room : {0xA00, 0xA10, 0xA20, 0xA40, 0xC00}) {
        gGameProgress.checkpoint.areaRoom = room;
        SetChapterTallyEnabled(1);
        ChapterCountItemUse(3);
        EXPECT_EQ(ChapterTallyNow().items[3], 1) << std::hex << room << ": a tally left on is forced off";
    }
    ChapterTallyReset();
    GameFlags::Store(2, word2);
}

// The chapter's time runs a frame a tick while its tally is on and the
// scene is not paused; it stands while off, paused, and once graded (the
// grading turns the tally off); a reset starts it again from 0.
TEST(BattleGrading, TheChaptersTimeRunsOnlyWhileItsTallyIsOnAndTheSceneIsNotPaused)
{
    constexpr std::uint32_t kPaused = 0x4000000;
    const std::uint32_t word2 = GameFlags::Get(2);
    // The grading commits the combo scoring, made at scene set-up.
    ComboManager::Restore();
    GameFlags::ClearBits(2, kPaused);
    gGameProgress.checkpoint.areaRoom = 0x100;
    ChapterTallyReset();
    // Returns the total time so far and not the ticks just made, so the expected values go 0, 7,
    // 7, 10, 10, 10.
    const auto ticks = [](int n) {
        for (int i = 0; i < n; ++i)
            ChapterTickTime();
        return ChapterTallyNow().time;
    };
    EXPECT_EQ(ticks(5), 0) << "the tally off after its reset";
    SetChapterTallyEnabled(1);
    EXPECT_EQ(IsChapterTallyEnabled(), 1);
    EXPECT_EQ(ticks(7), 7);
    GameFlags::SetBits(2, kPaused);
    EXPECT_EQ(ticks(30), 7) << "paused";
    GameFlags::ClearBits(2, kPaused);
    EXPECT_EQ(ticks(3), 10);
    SetChapterTallyEnabled(0);
    EXPECT_EQ(ticks(4), 10) << "off";
    SetChapterTallyEnabled(1);
    ChapterGradeAndAward();
    EXPECT_EQ(IsChapterTallyEnabled(), 0) << "the grading ends the tally";
    EXPECT_EQ(ticks(4), 10) << "graded";
    // 3 is the lowest rank the grading gives. The exact rank is left open because it depends on
    // the records in the shared progress.
    EXPECT_GE(ChapterTallyNow().rank, 3);
    ChapterTallyReset();
    EXPECT_EQ(ChapterTallyNow().time, 0);
    ComboManager::Shutdown();
    GameFlags::Store(2, word2);
}

TEST(ComboNumbers, MultipliersThresholdsAndSlotPoints)
{
    // The multiplier is b(b + 1) / 20: a base of 2 gives 0.3 and a base of 5 gives 1.5.
    const float m[] = {0.0f, 0.1f, 0.3f, 0.6f, 1.0f, 1.5f};
    for (int b = 0; b <= 5; ++b)
        EXPECT_FLOAT_EQ(ComboMultiplierOf(b), m[b]) << b;
    // Each entry is base, row and threshold. In row 0 the threshold is base x 100 x (1 +
    // multiplier), so 2 gives 200 x 1.3 = 260 and 4 gives 400 x 2 = 800. A base of 0 or below
    // falls back to 30, and a huge one stops at the largest int instead of overflowing.
    const int thresholds[][3] = {{0, 0, 30}, {-3, 2, 30}, {1, 0, 110}, {1, 3, 110}, {2, 0, 260}, {2, 1, 224},
                                 {2, 2, 211}, {2, 3, 200}, {4, 0, 800},  {10, 1, 3200}, {100000, 0, 2147483647}};
    for (const auto& t : thresholds)
        EXPECT_EQ(ComboThreshold(t[0], t[1]), t[2]) << t[0] << " " << t[1];

    gGameProgress.variantClass = 0;
    const struct {
        int category, chain, target;
        float multiplier;
        int points;
    } slots[] = {
        {1, 5, 0, 1.0f, 10}, {1, 6, 0, 1.0f, 8},  {1, 20, 0, 1.0f, 1},  // chain penalties, never below 1
        {3, 7, 0, 1.0f, 12}, {9, 12, 0, 1.0f, 2}, {1, 0, 1, 1.0f, 15},  // a target adds half
        {24, 0, 0, 2.0f, 0},
    };
    for (const auto& s : slots) {
        ComboSlot slot{};
        slot.category = s.category;
        slot.chain = s.chain;
        slot.target = static_cast<std::uint32_t>(s.target);
        slot.multiplier = s.multiplier;
        slot.count = 1;
        // The 0 in the table's last row is not compared. Category 24 is checked against its own
        // base points, doubled by the multiplier of 2.
        if (s.category == 24)
            EXPECT_EQ(ComboSlotPoints(slot), 2 * ComboBasePoints(24, 0, 0));
        else
            EXPECT_EQ(ComboSlotPoints(slot), s.points) << s.category << " " << s.chain;
    }
    EXPECT_EQ(ComboCategory(400, 99), 25) << "unlisted types split at 100";
    EXPECT_EQ(ComboCategory(400, 100), 24);
}

// The bonus rounds (accumulated + 1) x points to single precision before
// the tenth; the running total keeps the product in double precision:
// 1.3f x 100 is 130 as a float but 129.99999523 as a double.
TEST(ComboNumbers, TheCommitsBonusAndRunningTotalRoundAsTheGameRoundsThem)
{
    // Both results are cut and not rounded: 2.5 x 41 is 102.5, which gives a bonus of 10 and a
    // total of 102.
    const struct {
        float accumulated;
        int points;
        int bonus, total;
    } cases[] = {{0.3f, 100, 13, 129}, {0.3f, 1600, 208, 2079}, {0.0f, 7, 0, 7}, {1.5f, 41, 10, 102}};
    for (const auto& c : cases) {
        // Commit adds to a running total, so without clearing it each case would also hold the
        // totals of those before it.
        cGameProgress::Clear();
        ComboRecord r{};
        r.Init();
        r.accumulated = c.accumulated;
        r.points = c.points;
        r.Commit();
        EXPECT_EQ(r.shownBonus, c.bonus) << c.accumulated << " " << c.points;
        EXPECT_EQ(GetComboRunningTotal(), c.total) << c.accumulated << " " << c.points;
    }
    cGameProgress::Clear();
}

TEST(EnemySetFile, VersionsDecideTheLateFieldsAndBadTablesAreRefused)
{
    std::vector<fixtures::EtbSetSpec> sets = fixtures::SampleEtbSets();
    sets[0].music = 7;
    sets[0].spare = 9;
    sets[0].volumeC.reset();
    // Gives volume C a sphere of its own, so that reading C can be told apart from falling back to
    // A.
    sets[0].volumeC = fixtures::TriggerSphere(D3DXVECTOR3(1, 2, 3), 5.0f);
    // Music is read from version 4.2 on and the spare field from 4.3; in older tables both read as
    // -1. At 3.1 there is no separate volume C, and A stands in for it.
    const struct {
        float version;
        int music, spare;
        bool cIsA;
    } cases[] = {{4.3f, 7, 9, false}, {4.2f, 7, -1, false}, {4.1f, -1, -1, false}, {3.1f, -1, -1, true}};
    for (const auto& c : cases) {
        const fixtures::Bytes b = fixtures::BuildEtb(sets, c.version);
        ASSERT_TRUE(EnemySetFile::Check(b.data(), b.size())) << c.version;
        const EnemySetFile::EnemySetRecord r = EnemySetFile::ReadRecord(b.data(), b.size(), 0);
        EXPECT_EQ(r.music, c.music) << c.version;
        EXPECT_EQ(r.spare, c.spare) << c.version;
        // Compares addresses and not contents: the fallback points both volumes at the same bytes.
        EXPECT_EQ(r.volumeC.data == r.volumeA.data, c.cIsA) << c.version;
        EXPECT_EQ(r.entryCounts[EnemySetFile::SlotOfDifficulty(2)], 3);
        const EnemySetFile::SpawnEntry marker = EnemySetFile::ReadEntry(b.data(), r, 0, 1);
        EXPECT_TRUE(marker.IsWaitMarker());
        EXPECT_EQ(marker.waitFrames, 30);
        EXPECT_EQ(EnemySetFile::ReadPoint(b.data(), r, 1).yaw, 45);
    }
    const fixtures::Bytes good = fixtures::BuildEtb(sets);
    // Takes the bytes by value and checks its own copy. Each case below starts again from `good`,
    // so only one field is wrong at a time.
    const auto refused = [](fixtures::Bytes b) { return !EnemySetFile::Check(b.data(), b.size()); };
    fixtures::Bytes bad = good;
    bad[fixtures::kEtbCountByte] = 9;
    EXPECT_TRUE(refused(bad)) << "records beyond the member";
    bad = good;
    // The offset itself lies inside the file, 8 bytes before its end, but the volume does not fit
    // in what is left. The start and the length both have to be checked.
    fixtures::SetLE32(bad, fixtures::kEtbHeaderSize + fixtures::kEtbVolumeAField, static_cast<std::uint32_t>(good.size() - 8));
    EXPECT_TRUE(refused(bad)) << "a volume cut by the end";
    bad = good;
    // Adding 16 to this offset gives 0 in 32 bits, so it also covers sums that wrap round.
    fixtures::SetLE32(bad, fixtures::kEtbHeaderSize + fixtures::kEtbPointsField, 0xFFFFFFF0u);
    EXPECT_TRUE(refused(bad)) << "points beyond the member";
    bad = good;
    fixtures::SetLE32(bad, fixtures::kEtbHeaderSize + fixtures::kEtbEntryOffsetsField, static_cast<std::uint32_t>(good.size() - 50));
    EXPECT_TRUE(refused(bad)) << "entries cut by the end";
    EXPECT_TRUE(refused(fixtures::Bytes(good.begin(), good.begin() + 15)));
    // Shows that the refusals above come from the changed fields and not from the table itself.
    EXPECT_FALSE(refused(good));
}

TEST(BattleResultTable, RecordsAreCheckedAndReadWholeAndBadTablesRefused)
{
    fixtures::BrtRecordSpec record;
    record.group = -2;
    // Each value spells out its own place: block 4, row 3 has time 403, and block 3, row 1 has
    // combo base 31. Swapped indices or fields would show at once, and the negative damage checks
    // that the sign is kept.
    for (int d = 0; d < 5; ++d)
        for (int r = 0; r < 4; ++r)
            record.blocks[d][r] = {d * 100 + r, d * 10 + r, -(d * 100 + r)};
    const fixtures::Bytes b = fixtures::BuildBrt({record, fixtures::SampleBrtRecords()[0]}, 1.5f);
    ASSERT_TRUE(BattleResultTable::Check(b.data(), b.size()));
    EXPECT_EQ(BattleResultTable::Count(b.data()), 2);
    EXPECT_FLOAT_EQ(BattleResultTable::Version(b.data()), 1.5f);
    const VerseLimits l = BattleResultTable::Read(b.data(), 0);
    EXPECT_EQ(l.group, -2);
    EXPECT_EQ(l.blocks[4][3].time, 403);
    EXPECT_EQ(l.blocks[3][1].comboBase, 31);
    EXPECT_EQ(l.blocks[2][2].damage, -202);
    // Reading the second record shows that the step from one record to the next is right.
    EXPECT_EQ(BattleResultTable::Read(b.data(), 1).group, 1);
    fixtures::Bytes bad = b;
    // Two records are stored but three are claimed, so the last would run past the end.
    fixtures::SetLE32(bad, fixtures::kBrtCountField, 3);
    EXPECT_FALSE(BattleResultTable::Check(bad.data(), bad.size()));
    bad = b;
    fixtures::SetLE32(bad, fixtures::kBrtOffsetField, 0xFFFFFFFFu);
    EXPECT_FALSE(BattleResultTable::Check(bad.data(), bad.size()));
    EXPECT_FALSE(BattleResultTable::Check(b.data(), 15));
}

TEST(ChallengeTable, RowsBeyondTheTableAreRefusedAndTheBitsCount)
{
    cGameProgress::Clear();
    EXPECT_NE(GetChallengeRowByIndex(30), nullptr);
    EXPECT_EQ(GetChallengeRowByIndex(31), nullptr) << "the row after the last is not read";
    EXPECT_EQ(GetChallengeRowByIndex(-1), nullptr);
    // The table has 31 rows, so index 30 is the last one. A search that finds nothing returns
    // kChallengeRows, which is not a usable index.
    EXPECT_EQ(FindChallengeIndex(0, 1), 30);
    EXPECT_EQ(FindChallengeIndex(0x120, 0), kChallengeRows);
    EXPECT_EQ(GetChallengeCount(), 21);
    // Challenge i is bit i counted from the top of the word. Of the four bits set here, 21 lies
    // past the 21 challenges, numbered 0 to 20, which leaves 3 won: 300 / 21 is 14.28, cut to 14.
    for (int i : {0, 3, 20, 21})
        gGameProgress.challengeBits[1] |= 0x80000000u >> i;
    EXPECT_EQ(CountChallengesWon(), 3) << "bit 21 is no challenge";
    EXPECT_EQ(ChallengeWonPercent(), 14);
    EXPECT_EQ(IsChallengeIndexValid(20), 1);
    EXPECT_EQ(IsChallengeIndexValid(21), 0);
    cGameProgress::Clear();
}

class ButtonMashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cGameProgress::Clear();
        // Must follow Clear, which would wipe it. Difficulty 0 would make each mash succeed and
        // hide what the tests look for.
        gGameProgress.difficulty = 2;
        ComboManager::Restore();
        cButtonMash::Init();
        gPadCombined = {};
    }
    void TearDown() override
    {
        cButtonMash::Shutdown();
        ComboManager::Shutdown();
        gPadCombined = {};
        cGameProgress::Clear();
    }
    static void Press(std::uint32_t mask)
    {
        // The press is visible to exactly one update and then taken away, so calling this n times
        // counts as n presses.
        gPadCombined.pressed = mask;
        cButtonMash::Update();
        gPadCombined.pressed = 0;
    }
};

TEST_F(ButtonMashTest, SlotsGaugesAndStepsFollowTheRules)
{
    EXPECT_EQ(cButtonMash::Start(60, 10, 0, 0), 0);
    EXPECT_EQ(cButtonMash::Start(60, 10, 0, 0), 1);
    EXPECT_EQ(cButtonMash::Start(60, 10, 0, 0), -1) << "a third start finds no slot";
    // 60 / 24 + 0.9 is 3.4, cut to 3.
    EXPECT_EQ(cButtonMash::Slot(0).gaugeMax, 3) << "60 / 24 + 0.9";
    EXPECT_EQ(cButtonMash::Slot(0).stepCountdown, 0);
    cButtonMash::Update(); // state 0 -> 1
    // Steps of 2, then 3 and 3 presses: the gauge (1.0 at the start) rises
    // by one per step.
    const int steps[] = {2, 3, 3};
    float gauge = 1.0f;
    for (int presses : steps) {
        for (int i = 0; i < presses; ++i)
            Press(16);
        gauge += 1.0f;
        EXPECT_FLOAT_EQ(cButtonMash::Slot(0).gauge, gauge) << presses;
    }
    EXPECT_EQ(cButtonMash::Slot(0).presses, 8);
    EXPECT_EQ(cButtonMash::GetSuccess(0), 0);
    // A handle without a slot reads as finished, not successful and with a gauge of 1, so a script
    // that waits for its end does not hang.
    EXPECT_EQ(cButtonMash::GetSuccess(5), 0);
    gGameProgress.difficulty = 0;
    EXPECT_EQ(cButtonMash::GetSuccess(0), 1) << "always on difficulty 0";
    EXPECT_EQ(cButtonMash::GetFinished(5), 1);
    EXPECT_FLOAT_EQ(cButtonMash::GetGauge(5), 1.0f);
}

// The HUD's charge is fed every frame of the mash and no longer once the
// time is up, so a later prompt shows no stale gauge.
TEST_F(ButtonMashTest, TheHudGaugeIsFedWhileTheMashRunsAndEndsWithIt)
{
    ButtonMashHud::ResetStats();
    ASSERT_EQ(cButtonMash::Start(24, 10, 0, 0), 0);
    // 24 / 24 + 0.9 is 1.9, cut to 1.
    EXPECT_EQ(ButtonMashHud::Stats().lastGaugeMax, 1) << "the empty gauge shown at the start";
    cButtonMash::Update();
    Press(16);
    EXPECT_EQ(ButtonMashHud::Stats().lastGaugeSlot, 0);
    EXPECT_FLOAT_EQ(ButtonMashHud::Stats().lastGauge, 1.5f) << "one of two presses past the first step";
    EXPECT_EQ(ButtonMashHud::Stats().gaugeEnds, 0);
    // The bound of 30 frames is above the mash's 24, and keeps the test from looping for ever if
    // the end never comes.
    for (int f = 0; f < 30 && cButtonMash::GetFinished(0) == 0; ++f)
        cButtonMash::Update();
    EXPECT_EQ(cButtonMash::GetFinished(0), 1);
    EXPECT_EQ(ButtonMashHud::Stats().gaugeEnds, 1);
    ASSERT_EQ(cButtonMash::Start(24, 10, 0, 0), 1) << "slot 0 still waits out its end";
    cButtonMash::Reset();
    // One end was counted when the time ran out. The reset adds two more, since slot 0, already
    // over but not yet free, is ended again along with slot 1.
    EXPECT_EQ(ButtonMashHud::Stats().gaugeEnds, 3) << "the reset ends both running slots";
    ButtonMashHud::ResetStats();
}

TEST_F(ButtonMashTest, TheCounterAnimationGetsWhatTheCapLetThrough)
{
    ButtonMashHud::ResetStats();
    // 50 below the round hundred million, and the cap is 99999999, so only 49 of the 100 get
    // through. The animation has to be given that 49.
    gGameProgress.currency = 99999950;
    AddCurrencyShown(100);
    EXPECT_EQ(gGameProgress.currency, 99999999);
    EXPECT_EQ(ButtonMashHud::Stats().lastCounterAdd, 49);
    EXPECT_EQ(HudStatusTimer.load(), kHudStatusShowFrames);
    AddBonus(30);
    for (int i = 0; i < kCurrencyBonusDelay - 1; ++i)
        cButtonMash::Update();
    EXPECT_EQ(cButtonMash::PendingBonus(), 30);
    // The currency stands at its cap, where a payment of 30 would not show. From 0 it does.
    gGameProgress.currency = 0;
    cButtonMash::Update();
    EXPECT_EQ(cButtonMash::PendingBonus(), 0);
    EXPECT_EQ(gGameProgress.currency, 30) << "paid after the delay";
}

// The cut-scene prompts' words: the timed press decides when its window
// takes the press or closes; a mash fails when its time runs out short of
// its presses.
TEST_F(ButtonMashTest, CutscenePromptWordsFollowTheTimingPromptAndTheMashSlots)
{
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press);
        // Frees the prompt left by the pass before; only one press prompt can exist, so the second
        // pass could not start without this.
        cButtonMash::Reset();
        ASSERT_EQ(cButtonMash::StartPress(0, 0, 1), 0);
        EXPECT_EQ(cButtonMash::StartPress(0, 0, 1), -1) << "one press prompt at a time";
        for (int i = 0; i < 79; ++i)
            cButtonMash::Update(); // the lead-in, then the window opens
        // Neither word may be set yet, and a sum of 0 shows both at once.
        EXPECT_EQ(cButtonMash::IsPressSucceeded(0) + cButtonMash::IsPressFailed(0), 0) << "undecided";
        if (press)
            Press(cButtonMash::MaskOfKind(0));
        else
            for (int i = 0; i < 25; ++i)
                cButtonMash::Update();
        EXPECT_EQ(cButtonMash::IsPressSucceeded(0), press ? 1 : 0);
        EXPECT_EQ(cButtonMash::IsPressFailed(0), press ? 0 : 1);
        EXPECT_EQ(cButtonMash::IsPressSucceeded(1), 0) << "the press prompt is slot 0";
    }
    cButtonMash::Reset();
    const int slot = cButtonMash::StartInput(30, 0, 3);
    ASSERT_EQ(slot, 0);
    // Runs without a press until the mash reports its end. The limit of 200 leaves ample room for
    // its 30 frames and still stops the loop if it never ends.
    for (int i = 0; i < 200 && cButtonMash::GetFinished(slot) == 0; ++i)
        cButtonMash::Update();
    EXPECT_EQ(cButtonMash::IsInputFailed(slot), 1) << "time ran out";
    EXPECT_EQ(cButtonMash::IsMashSucceeded(slot), 0);
}

} // namespace
