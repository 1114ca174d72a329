// The chapter result and record comparison screens: the clock and digit
// caps, the tally's weights and gauge, the reward tables, the verse medals'
// pace into the tally, the number sections' parts and cues, and the
// new-record marks.

#include "ScreenTest.h"

#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/ListTestSupport.h"
#include "ui/layout/IdDataManager.h"
#include "ui/screen/ChapterScreenParts.h"
#include "ui/screen/MedalArt.h"
#include "ui/screen/cHudScreenResult900.h"
#include "ui/screen/cHudScreenResult910.h"

#include <algorithm>

namespace screen_test {
namespace {

constexpr int kChapterResultFile = 7;
constexpr int kChapterKeyFrames = 1000;

// Control track 0 of keys 0..9, long enough that only jumps move between
// them; tracks 3 and 6 show the verse row and the tally panel.
fixtures::HtlSpec ChapterResultTimeline()
{
    fixtures::HtlSpec s;
    s.endFrame = 10 * kChapterKeyFrames;
    fixtures::HtlTrackSpec control;
    control.id = 0;
    control.control = 1;
    // Key k covers frames 1000 * k to 1000 * (k + 1), so key 3 runs from 3000 to 4000. The waits
    // in these tests stay far below 1000 steps, so a changed key index comes from a jump made by
    // the screen or the test.
    for (int k = 0; k < 10; ++k)
        control.keys.push_back({k, 1, k * kChapterKeyFrames, (k + 1) * kChapterKeyFrames});
    s.tracks = {control};
    AddShownTracks(s, {2, 3, 4, 6}, 0x60007000u);
    return s;
}

// Part numbers for the result scenes: the single parts by name, then seven rows of nine that hold
// digits, such as 120 to 128.
std::vector<int> PanelParts()
{
    std::vector<int> parts;
    for (int p = 10; p <= 30; ++p)
        parts.push_back(p);
    for (int p : {50, 51, 100, 101, 160, 161, 162, 200, 201, 230, 250, 300, 301, 302, 310, 400, 401, 403, 404, 500, 900})
        parts.push_back(p);
    for (int first : {120, 140, 150, 220, 240, 260, 280})
        for (int p = first; p < first + 9; ++p)
            if (std::find(parts.begin(), parts.end(), p) == parts.end())
                parts.push_back(p);
    // The rows are appended after larger numbers such as 900, so the list has to be put in order
    // at the end.
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Opens the result and comparison screens on one timeline, with scenes for its tracks and further
// files for what the screens load themselves. Steps are counted exactly, so the tests pin down the
// frame in which a phase changes.
class cChapterResultTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        const std::vector<int> parts = PanelParts();
        ASSERT_EQ(Register(kChapterResultFile, {list_test::Numbered(2, parts), list_test::Numbered(3, parts),
                                         list_test::Numbered(4, parts), list_test::Numbered(6, parts)}),
                  1);
        // Scenes by the ids' last three digits, read as decimal.
        AddKind(7, 0x900, {list_test::Numbered(11, {1, 10}), list_test::Numbered(13, parts),
                           list_test::Numbered(25, {1, 10}), list_test::Numbered(33, {1, 10})});
        AddKind(0, 0, {list_test::Numbered(801, {1})});
    }
    void TearDown() override
    {
        HudSystem::CloseMessageWindow();
        HudSystem::CloseButtonGuide(1);
        HudCursorPool::End();
        cScreenTest::TearDown();
    }
    // Writes a scene file and registers it under a kind and number. The bytes go into files
    // through a unique_ptr, so their address stays the same when the vector grows with a later
    // call.
    void AddKind(int kind, int number, std::vector<fixtures::IddScene> scenes)
    {
        fixtures::IddSpec spec;
        spec.scenes = std::move(scenes);
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        ASSERT_EQ(IdDataManager::RegisterData(kind, number, files.back()->data(), files.back()->size()), 1);
    }
    // Returns null after a recorded failure, as a function with a result cannot use ASSERT; the
    // callers check the pointer before use.
    cHudScreenResult900* Open900()
    {
        auto* s = dynamic_cast<cHudScreenResult900*>(Open(ChapterResultTimeline(), 0x50900000u, "result900"));
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Counts since the last cues.clear(), so a test that does not clear in between sees a running
    // total.
    int Cue207() const
    {
        return static_cast<int>(std::count(cues.begin(), cues.end(), std::pair<std::string, int>{"core", 207}));
    }
};

TEST(ChapterResultTables, TimesCapAt99_59_59_99AndFiguresAtTheirDigits)
{
    struct Case {
        std::int32_t frames;
        int h, m, s, c;
    };
    // The clock runs at 60 frames a second, so an hour is 216000. 59 frames are 98 hundredths,
    // rounded down, and the third case is 1:02:03.50. From 100 hours on, all four fields go to the
    // cap together, and a negative time reads as zero.
    for (const Case& k : {Case{0, 0, 0, 0, 0}, Case{59, 0, 0, 0, 98}, Case{216000 + 3600 * 2 + 60 * 3 + 30, 1, 2, 3, 50},
                          Case{99 * 216000 + 5 * 3600 + 7 * 60, 99, 5, 7, 0}, Case{100 * 216000, 99, 59, 59, 99},
                          Case{0x7fffffff, 99, 59, 59, 99}, Case{-60, 0, 0, 0, 0}}) {
        const cHudScreenResult900::cClock c = cHudScreenResult900::Clock(k.frames);
        EXPECT_EQ(c.hours, k.h) << k.frames;
        EXPECT_EQ(c.minutes, k.m) << k.frames;
        EXPECT_EQ(c.seconds, k.s) << k.frames;
        EXPECT_EQ(c.hundredths, k.c) << k.frames;
    }
    // The combo has nine digits and the damage seven; larger values stop at all nines and negative
    // ones at 0.
    EXPECT_EQ(cHudScreenResult900::Capped(1000000000, cHudScreenResult900::kComboCap), 999999999);
    EXPECT_EQ(cHudScreenResult900::Capped(12345678, cHudScreenResult900::kDamageCap), 9999999);
    EXPECT_EQ(cHudScreenResult900::Capped(-4, cHudScreenResult900::kDamageCap), 0);
    // The cap for n digits is the largest number that fits them, 10 to the n less 1.
    EXPECT_EQ(ChapterScreenParts::RunCap(5), 99999u);
    EXPECT_EQ(ChapterScreenParts::RunCap(9), 999999999u);
    // Chapter words from save data stay on the chapter parts' cells.
    const int cells[][2] = {{0, 0}, {3, 2}, {19, 18}, {20, 18}, {-7, 0}, {0x7fffffff, 18}};
    // The chapter less one, held to 0 to 18. Chapter 0 gives cell 0 here, where the chapter menu's
    // ChapterCell gives 19.
    for (const auto& c : cells)
        EXPECT_EQ(ChapterScreenParts::ChapterCell(c[0]), c[1]) << c[0];
}

TEST(ChapterResultTables, TheTallyWeighsItsKindsAndSkipsEmptyOnes)
{
    ChapterTally t{};
    t.items[3] = 2;  // weight 2
    t.items[8] = 1;  // weight 6
    t.items[12] = 3; // not listed: the gauge's start
    t.items[13] = 1; // weight 10
    t.items[2] = 50; // not a tally kind
    cHudScreenResult900::cTallyEntry list[cHudScreenResult900::kTallyEntries] = {};
    int sum = 0;
    // Kinds 3, 8 and 13 make the three entries, packed without gaps in kind order. The sum is 2 *
    // 2 + 1 * 6 + 1 * 10 = 20; the three of kind 12 and the fifty of kind 2 add nothing.
    ASSERT_EQ(cHudScreenResult900::BuildTally(t, list, &sum), 3);
    EXPECT_EQ(list[0].count, 2);
    EXPECT_EQ(list[1].count, 1);
    EXPECT_EQ(list[2].count, 1);
    EXPECT_EQ(sum, 2 * 2 + 6 + 10);
    // For a sum of 20 and three entries the gauge moves by 0.4 / 60, about 0.0067, a frame. With
    // no entries the step is 0 whatever the sum.
    EXPECT_FLOAT_EQ(cHudScreenResult900::GaugeStep(20, 3), 20 * 0.2f * 0.1f / 60.0f);
    EXPECT_FLOAT_EQ(cHudScreenResult900::GaugeStep(20, 0), 0.0f);
    // Kind 12 weighs 10 here although BuildTally leaves it out of both the list and the sum, so a
    // weight above 0 does not make a kind a tally entry.
    const int weights[] = {0, 0, 0, 2, 4, 2, 4, 3, 6, 3, 6, 4, 10, 10, 0};
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(cHudScreenResult900::ItemWeight(k), weights[k]) << k;
}

TEST(ChapterResultTables, RewardCellsCuesAndMedalArt)
{
    // Kinds 4 to 8 take cells 4 down to 0, which is 8 less the kind; the others share cell 5.
    const int cells[] = {5, 5, 5, 5, 4, 3, 2, 1, 0, 5};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(cHudScreenResult900::RewardCell(k), cells[k]) << k;
    // Ids ending in 00 to 05 run up to cue 990 and those from 08 go on at 991. The two ids between
    // have no cue and take no number, so the cue is not one fixed offset from the id.
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa1200u), 985);
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa1205u), 990);
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa1206u), -1);
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa1207u), -1);
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa1208u), 991);
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa120bu), 994);
    EXPECT_EQ(cHudScreenResult900::RewardCue(0xa120cu), -1);
    // MedalCellB: kinds 0..9 with both flags set and with both clear.
    const int setB[] = {255, 255, 255, 5, 4, 3, 2, 1, 0, 255};
    // Between both flags set and both clear, just kinds 4 and 5 differ: B goes from 4 and 3 to 7
    // and 6, A from 3 and 2 to 6 and 5. For kinds without a medal, B gives 255 while A gives the
    // ordinary cell 4.
    const int clearB[] = {255, 255, 255, 5, 7, 6, 2, 1, 0, 255};
    const int setA[] = {4, 4, 4, 4, 3, 2, 1, 0, 7, 4};
    const int clearA[] = {4, 4, 4, 4, 6, 5, 1, 0, 7, 4};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(MedalArt::CellB(k, 1, 1), setB[k]) << k;
        EXPECT_EQ(MedalArt::CellB(k, 0, 0), clearB[k]) << k;
        EXPECT_EQ(MedalArt::CellA(k, 1, 1), setA[k]) << k;
        EXPECT_EQ(MedalArt::CellA(k, 0, 0), clearA[k]) << k;
    }
    EXPECT_EQ(MedalArt::CellB(-1, 1, 1), MedalArt::kNoMedal);
    EXPECT_EQ(MedalArt::PatternB(1, 1, 0), 776);
    EXPECT_EQ(MedalArt::PatternB(1, 0, 1), 775);
    EXPECT_EQ(MedalArt::PatternB(2, 0, 1), 777);
    EXPECT_EQ(MedalArt::PatternB(7, 1, 1), 775);
    EXPECT_EQ(MedalArt::PatternA(2, 1), 743);
    // 743 needs both the kind 2 and the flag; changing either one gives 702.
    EXPECT_EQ(MedalArt::PatternA(2, 0), 702);
    EXPECT_EQ(MedalArt::PatternA(0, 1), 702);
}

TEST(ChapterResultTables, EqualRecordsChangeNoMark)
{
    struct Case {
        std::int32_t storedScore, score, storedTime, time;
        // In the order score new, score old, time new, time old. 1 shows a mark, 0 hides it and -1
        // leaves it as it is.
        int marks[4];
    };
    for (const Case& c : {Case{10, 20, 500, 400, {1, 0, 1, 0}}, Case{30, 20, 300, 400, {0, 1, 0, 1}},
                          Case{20, 20, 400, 400, {-1, -1, -1, -1}}, Case{0, 5, 216000, 216000, {1, 0, -1, -1}}}) {
        // A higher score wins but a lower time does: 400 against a stored 500 is a new record. The
        // two pairs are judged apart, so the last case marks the score and leaves the equal time
        // alone.
        const cHudScreenResult910::cMarks m = cHudScreenResult910::Marks(c.storedScore, c.score, c.storedTime, c.time);
        EXPECT_EQ(m.scoreNew, c.marks[0]);
        EXPECT_EQ(m.scoreOld, c.marks[1]);
        EXPECT_EQ(m.timeNew, c.marks[2]);
        EXPECT_EQ(m.timeOld, c.marks[3]);
    }
}

TEST_F(cChapterResultTest, WithoutVerseMedalsTheTallyFollowsTenFramesAfterTheLastVerse)
{
    const struct {
        int verses;
        int kinds[3];
        int frames, medals;
    } cases[] = {{0, {0, 0, 0}, 10, 0}, {3, {2, 1, 0}, 3 * 6 + 10, 0}, {3, {8, 2, 4}, 3 * 6 + 10, 2}};
    // Each verse takes 6 frames and 10 more follow the last, so three verses need 28. Of the kinds
    // 8, 2 and 4, the 8 and the 4 count as medals; kinds 0 to 2 do not.
    for (const auto& c : cases) {
        cHudScreenResult900* s = Open900();
        ASSERT_NE(s, nullptr);
        s->SetVerseCount(c.verses);
        for (int v = 0; v < c.verses; ++v)
            s->SetVerseKind(v + 1, c.kinds[v]);
        Step(2);
        // Hook 0 starts the verse phase, and the frames are counted from here. The verse count and
        // kinds must be in place before it.
        s->OnHook(0);
        ASSERT_EQ(s->GetPhase(), 1);
        // One step short of the full time must still be phase 1, and the next one must change it,
        // so a pace that is off by one frame in either direction fails.
        Step(c.frames - 1);
        EXPECT_EQ(s->GetPhase(), 1) << c.verses;
        Step();
        EXPECT_EQ(s->GetPhase(), 2) << c.verses;
        EXPECT_EQ(s->GetKeyIndex(0), 2);
        EXPECT_EQ(s->GetVerseMedalCount(), c.medals);
        // The screen is ended and stepped out before the next case opens another result.
        s->RequestEnd();
        Step(2);
    }
}

TEST_F(cChapterResultTest, TheChapterEndFlagStaysUpThroughTheRecordComparisonAndTheResultClearsItAsItEnds)
{
    SceneManager::RequestChapterEnd();
    ASSERT_EQ(SceneManager::IsChapterEnded(), 1);
    auto* comparison = Open(ChapterResultTimeline(), 0x50910000u, "result910");
    ASSERT_NE(comparison, nullptr);
    Step(2);
    // The comparison goes through its whole life, its ending included, while the flag is up, so a
    // clear at its end would show in the next check.
    comparison->RequestEnd();
    Step(2);
    EXPECT_EQ(SceneManager::IsChapterEnded(), 1) << "only the chapter result clears it";
    cHudScreenResult900* s = Open900();
    ASSERT_NE(s, nullptr);
    Step(2);
    EXPECT_EQ(SceneManager::IsChapterEnded(), 1) << "raised while the result runs";
    // The flag is state of SceneManager and not of the screen, so it is read after the screen has
    // gone.
    s->RequestEnd();
    Step(2);
    EXPECT_EQ(SceneManager::IsChapterEnded(), 0);
}

TEST_F(cChapterResultTest, AnEmptyTallyShowsPart300AndKeepsTheGaugeAtZero)
{
    cHudScreenResult900* s = Open900();
    ASSERT_NE(s, nullptr);
    Step(2);
    // Hook 1 starts the tally. No totals were set, so there is nothing to count.
    s->OnHook(1);
    // An empty tally still runs through its waits of 20, 40 and 30 frames before phase 3, and the
    // control track then jumps to key 3.
    Step(20 + 40 + 30 + 2);
    EXPECT_EQ(s->GetTallyLength(), 0);
    EXPECT_FLOAT_EQ(s->GetGauge(), 0.0f);
    ASSERT_NE(s->GetTally(), nullptr);
    EXPECT_EQ(s->GetPhase(), 3);
    EXPECT_EQ(s->GetKeyIndex(0), 3);
    cHudWork* panel = s->GetTrackWork(6);
    ASSERT_NE(panel, nullptr);
    // Part 300 takes the place of the gauge's part 100.
    EXPECT_EQ(panel->IsPartVisible(300), 1);
    EXPECT_EQ(panel->IsPartVisible(100), 0);
}

TEST_F(cChapterResultTest, TheTallyShowsEachEntryCappedAt99AndTheHeldBonusParts)
{
    ChapterTally t{};
    // 150 is shown as 99, which puts a 9 in both digit parts, 20 and 21.
    t.items[4] = 150;
    // Held items of kind 12 are worth 0.2 each at the start of the gauge, so it begins at 0.4; the
    // check at 0.39 leaves room for rounding.
    t.items[12] = 2;
    cHudScreenResult900* s = Open900();
    ASSERT_NE(s, nullptr);
    s->SetTotals(t);
    Step(2);
    s->OnHook(1);
    // The first wait is 20 steps, and the first entry is on the panel one step later.
    Step(21);
    cHudWork* panel = s->GetTrackWork(6);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPartCell(21), 9);
    EXPECT_EQ(panel->GetPartCell(20), 9);
    EXPECT_GT(s->GetGauge(), 0.39f) << "starts at 2 x 0.2";
    Step(40 + 30);
    ASSERT_NE(s->GetTally(), nullptr);
    EXPECT_EQ(s->GetTally()->IsPartVisible(10), 0);
    // After the 40 and 30 frame waits, each held item takes ten frames and shows the next part
    // from 10 on. Phase 3 comes after 112 steps in all, twenty more than for the empty tally.
    Step(10);
    EXPECT_EQ(s->GetTally()->IsPartVisible(10), 1);
    EXPECT_EQ(s->GetTally()->IsPartVisible(11), 0);
    Step(10);
    EXPECT_EQ(s->GetTally()->IsPartVisible(11), 1);
    Step(1);
    EXPECT_EQ(s->GetPhase(), 3);
    EXPECT_EQ(s->GetTally()->IsPartVisible(12), 0) << "two held";
}

TEST_F(cChapterResultTest, NumberSectionsPlayTheirCueOnceAndZeroDamageShowsPart310)
{
    ChapterTally t{};
    // One above the nine-digit cap, so all of the parts 120 to 128 must read 9.
    t.combo = 1000000000;
    // 100 hours are shown as 99:59:59.99, two digits to a field from part 140 on, so 142 is the 5
    // of the minutes and 147 the last hundredth.
    t.time = 100 * 216000;
    t.damage = 0;
    cHudScreenResult900* s = Open900();
    ASSERT_NE(s, nullptr);
    s->SetTotals(t);
    s->SetBonus({1234, 0, 56, 0});
    Step(2);
    // Phase and key are set together, as the panel's sections follow the control track's key; this
    // goes straight to the numbers without playing the verses and tally first.
    s->SetPhase(3, 0);
    s->JumpToKey(0, 3, 0);
    // Cleared after the jump, so the single cue counted over the next twelve steps belongs to this
    // section. It is not cleared again, so the next section's cue brings the count to 2.
    cues.clear();
    Step(12);
    EXPECT_EQ(Cue207(), 1);
    cHudWork* panel = s->GetTrackWork(6);
    ASSERT_NE(panel, nullptr);
    for (int p = 120; p <= 128; ++p)
        EXPECT_EQ(panel->GetPartCell(p), 9) << p;
    EXPECT_EQ(panel->GetPartCell(141), 9);
    EXPECT_EQ(panel->GetPartCell(140), 9);
    EXPECT_EQ(panel->GetPartCell(143), 9);
    EXPECT_EQ(panel->GetPartCell(142), 5);
    EXPECT_EQ(panel->GetPartCell(147), 9);
    s->JumpToKey(0, 4, 0);
    Step(5);
    EXPECT_EQ(Cue207(), 2);
    // A damage of 0 shows part 310 in place of the digit parts from 150 and of part 161.
    EXPECT_EQ(panel->IsPartVisible(310), 1);
    EXPECT_EQ(panel->IsPartVisible(150), 0);
    EXPECT_EQ(panel->IsPartVisible(161), 0);
    s->SetPhase(5, 0);
    s->JumpToKey(0, 7, 0);
    Step(3);
    EXPECT_EQ(panel->IsPartVisible(230), 0) << "bonus B of 0 hides its row";
    // Bonus A, 1234, fills five digits from 220 on with the lowest in 224, so 221 to 224 read 1,
    // 2, 3, 4.
    EXPECT_EQ(panel->GetPartCell(224), 4);
    EXPECT_EQ(panel->GetPartCell(222), 2);
    EXPECT_EQ(panel->GetPartCell(221), 1);
    // Key 9 shows the total: 1234 + 0 + 56 + 0 = 1290, in six digits from 280 to 285 as 001290. A
    // zero total digit stays visible, unlike a bonus row of 0, which is hidden.
    s->JumpToKey(0, 9, 0);
    Step();
    EXPECT_EQ(panel->GetPartCell(285), 0);
    EXPECT_EQ(panel->GetPartCell(284), 9);
    EXPECT_EQ(panel->GetPartCell(283), 2);
    EXPECT_EQ(panel->GetPartCell(282), 1);
    EXPECT_EQ(panel->IsPartVisible(280), 1) << "leading zeros kept";
    EXPECT_EQ(s->GetPhase(), 6);
    // Phase 6 holds the total for 120 steps; after 119 the screen must still be running.
    Step(119);
    EXPECT_EQ(s->IsFinished(), 0);
    Step();
    EXPECT_EQ(s->IsFinished(), 1);
}

TEST_F(cChapterResultTest, TheRecordComparisonTakesItsChoiceAndFinishesAfterTheConfirm)
{
    auto* s = dynamic_cast<cHudScreenResult910*>(Open(ChapterResultTimeline(), 0x50910000u, "result910"));
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    EXPECT_EQ(s->IsChoiceFirst(), 0);
    // The choice is taken in phase 2, so the steps before it let the opening phase run out.
    Step(31);
    ASSERT_EQ(s->GetPhase(), 2);
    MenuPress(0, 0x1);
    Step();
    EXPECT_EQ(s->IsChoiceFirst(), 1);
    MenuPress(0, 0x2);
    Step();
    EXPECT_EQ(s->GetChoice(), 1);
    // The held direction is released first, so the move that follows comes from the region and not
    // from the menu input.
    MenuPress(0);
    s->OnPointerEvent(0);
    Step();
    EXPECT_EQ(s->GetChoice(), 0) << "region 0 acts as menu left";
    MenuPress(0);
    s->OnPointerEvent(2);
    Step();
    EXPECT_EQ(s->GetChoice(), 1) << "region 2 acts as menu right";
    // Moves back to the first choice, so the value checked after the end differs from the one that
    // the screen opened with.
    MenuPress(0, 0x1);
    Step();
    MenuPress(0x10);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->GetPhase(), 3);
    // The confirm enters phase 3, which needs more steps to finish; the limit of 120 keeps a
    // screen that does not finish from looping for ever.
    for (int i = 0; i < 120 && s->IsFinished() == 0; ++i)
        Step();
    EXPECT_EQ(s->IsFinished(), 1);
    EXPECT_EQ(s->IsChoiceFirst(), 1);
}

} // namespace
} // namespace screen_test
