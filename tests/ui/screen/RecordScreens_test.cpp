// The records board, the unlock notices and the panorama: the board's rows
// by layout mode and its cursor wraps, the totals column, the detail's
// hours, the notice tables and the empty list, and the panorama's strip.

#include "ScreenTest.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/ListTestSupport.h"
#include "ui/layout/IdDataManager.h"
#include "ui/screen/cHudScreenResult010.h"
#include "ui/screen/cHudScreenResult800.h"
#include "ui/screen/cHudScreenResult990.h"

#include <cstring>
#include <memory>

namespace screen_test {
namespace {

// The top half of the element ids in RecordTimeline ends in this same file number, so SetUp has to
// register its layouts under it for the tracks to find their parts.
constexpr int kRecordFile = 8;

// The six numbers match the six layouts that SetUp registers. Adding a track here calls for a
// layout of the same number there.
fixtures::HtlSpec RecordTimeline() { return HeldTimeline({1, 2, 3, 4, 6, 8}, 0x60008000u); }

class cRecordScreenTest : public cScreenTest {
protected:
    // The base fixture comes first, then the global progress is copied aside before it is wiped.
    // Zeroed progress is a premise of the tests: no chapter has a medal and the board opens with
    // three rows, unless a test writes a record itself.
    void SetUp() override
    {
        cScreenTest::SetUp();
        saved = std::make_unique<cGameProgress>(gGameProgress);
        std::memset(&gGameProgress, 0, sizeof gGameProgress);
        // Parts shared by the six layouts. 140 to 147 are the figures that the chapter detail test
        // reads back.
        std::vector<int> parts = {1, 2, 4, 10, 11, 20, 30, 40, 50, 100, 101, 102};
        for (int p = 120; p <= 128; ++p)
            parts.push_back(p);
        for (int p = 140; p <= 147; ++p)
            parts.push_back(p);
        // Layout 3 also needs a part for each cell of the largest board, five rows of 19. A cell's
        // part is 10 + 20 * row + column, so row 2, column 18 is 68. The first two cells are left
        // out because 10 and 11 are in the list already.
        std::vector<int> board = parts;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 19; ++c)
                if (r > 0 || c > 1)
                    board.push_back(cHudScreenResult800::CellPart(r, c) + (r == 0 && c < 2 ? 0 : 0));
        // Cell parts overlap the shared ones, for example 30 is also row 1, column 0. Sorting puts
        // equal numbers side by side, which std::unique needs to drop them.
        std::sort(board.begin(), board.end());
        board.erase(std::unique(board.begin(), board.end()), board.end());
        ASSERT_EQ(Register(kRecordFile, {list_test::Numbered(1, parts), list_test::Numbered(2, parts),
                                         list_test::Numbered(3, board), list_test::Numbered(4, parts),
                                         list_test::Numbered(6, parts), list_test::Numbered(8, parts)}),
                  1);
    }
    // The window, the guide and the cursor pool are shared HUD state, so they are shut down while
    // the base fixture still stands. Progress is put back from the copy, so records written by a
    // test don't reach the next one.
    void TearDown() override
    {
        HudSystem::CloseMessageWindow();
        HudSystem::CloseButtonGuide(1);
        HudCursorPool::End();
        gGameProgress = *saved;
        cScreenTest::TearDown();
    }
    // Returns null when the screen didn't open or has another type. The check is an EXPECT because
    // a gtest ASSERT can't be used in a function that returns a value, so callers must assert the
    // pointer themselves.
    cHudScreenResult800* OpenBoard()
    {
        auto* s = dynamic_cast<cHudScreenResult800*>(Open(RecordTimeline(), 0x50800000u, "result800"));
        EXPECT_NE(s, nullptr);
        if (s != nullptr)
            s->EnableInput();
        return s;
    }
    // The board's fade-in run to its cursor phase.
    static void ToBoard(cHudScreen* s)
    {
        // The limit of 200 steps keeps a fade that never ends from hanging the run. Running out of
        // steps isn't reported here, so a caller that depends on the phase has to check it.
        for (int i = 0; i < 200 && s->GetPhase() != 1; ++i)
            Step();
    }
    // Writes a chapter's summary in place: the kind in byte 0, the time in frames in bytes 4 to 7.
    // The ASSERT leaves this helper alone, not the calling test.
    static void SetRecord(int difficulty, int chapter, int kind, std::int32_t time)
    {
        std::int8_t* summary = GetChapterSummary(difficulty, chapter);
        ASSERT_NE(summary, nullptr);
        summary[0] = static_cast<std::int8_t>(kind);
        // The summary is a plain byte array, so the time is copied bytewise instead of being
        // written through a cast pointer.
        std::memcpy(summary + 4, &time, sizeof time);
    }

    std::unique_ptr<cGameProgress> saved;
};

// The second flag outranks the first: with it set the mode is 2 whatever the first says. A mode
// past the table, such as 9, gets the five rows of mode 2, and a record outside the five rows or
// 19 columns reads as kind 0.
TEST(RecordBoardTables, LayoutModesRowsAndCellParts)
{
    EXPECT_EQ(cHudScreenResult800::LayoutMode(0, 0), 0);
    EXPECT_EQ(cHudScreenResult800::LayoutMode(1, 0), 1);
    EXPECT_EQ(cHudScreenResult800::LayoutMode(1, 1), 2);
    EXPECT_EQ(cHudScreenResult800::LayoutMode(0, 1), 2);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(cHudScreenResult800::RowCount(m), 3 + m);
    EXPECT_EQ(cHudScreenResult800::RowCount(9), 5);
    EXPECT_EQ(cHudScreenResult800::CellPart(0, 0), 10);
    EXPECT_EQ(cHudScreenResult800::CellPart(2, 18), 68);
    EXPECT_EQ(cHudScreenResult800::CellPart(4, 18), 108);
    EXPECT_EQ(cHudScreenResult800::RecordKind(-1, 0), 0);
    EXPECT_EQ(cHudScreenResult800::RecordKind(0, 19), 0);
    EXPECT_EQ(cHudScreenResult800::RecordKind(5, 3), 0);
}

// Regions advance by 20 a row but cells by 19, so region 19 is a gap (-1) and region 20 is cell
// 19, the start of row 1. The back pair follows the last row at 20 * rows + 1 and + 2: 61 and 62
// with three rows, 101 and 102 with five. The same region can therefore mean different things: 61
// is -2 in mode 0 but row 3, column 1 in mode 2.
TEST(RecordBoardTables, PointerRegionsPickCellsAndTheModesBackPair)
{
    const struct {
        int region, mode, cell;
    } cases[] = {{0, 0, 0},      {18, 0, 18},    {19, 0, -1},    {20, 0, 19},   {58, 0, 2 * 19 + 18},
                 {60, 0, -1},    {61, 0, -2},    {62, 0, -3},    {60, 1, 57},   {81, 1, -2},
                 {82, 1, -3},    {98, 2, 94},    {101, 2, -2},   {102, 2, -3},  {80, 0, -1},
                 {-1, 0, -1},    {61, 2, 3 * 19 + 1},    {200, 2, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudScreenResult800::RegionCell(c.region, c.mode), c.cell) << c.region << " mode " << c.mode;
}

TEST_F(cRecordScreenTest, LayoutModeZeroShowsThreeRowsAndTheCursorWraps)
{
    cHudScreenResult800* s = OpenBoard();
    ASSERT_NE(s, nullptr);
    ToBoard(s);
    ASSERT_EQ(s->GetPhase(), 1);
    EXPECT_EQ(s->GetRowCount(), 3);
    EXPECT_NE(s->GetCell(2, 18), nullptr);
    EXPECT_EQ(s->GetCell(3, 0), nullptr);
    // 0x4 and 0x8 step down and up, 0x1 and 0x2 left and right. The third move wraps from row 2 to
    // row 0 and the fourth back again; the column moves wrap between 0 and 18 and keep the row.
    const struct {
        std::uint32_t repeat;
        int row, column;
    } moves[] = {{0x4, 1, 0}, {0x4, 2, 0}, {0x4, 0, 0}, {0x8, 2, 0}, {0x1, 2, 18}, {0x2, 2, 0}, {0x1, 2, 18}};
    for (const auto& m : moves) {
        MenuPress(0, m.repeat);
        Step();
        EXPECT_EQ(s->GetRow(), m.row);
        EXPECT_EQ(s->GetColumn(), m.column);
    }
    // Clears the last repeat, so that the steps below don't move the cursor away from where the
    // pointer put it.
    MenuPress(0);
    // Region 27 is cell 26, which is 19 + 7: row 1, column 7.
    s->OnPointerEvent(20 + 7);
    EXPECT_EQ(s->GetRow(), 1);
    EXPECT_EQ(s->GetColumn(), 7);
    s->OnPointerEvent(81);
    EXPECT_EQ(s->GetRow(), 1) << "no row 4 region in mode 0";
    s->OnPointerEvent(61);
    Step();
    EXPECT_EQ(s->IsExit(), 0) << "the detail's back region does nothing on the board";
    s->OnPointerEvent(62);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->IsExit(), 1);
}

// Column 0 is chapter 1, which has no record here, so deciding there must leave the board in phase
// 1. One step left wraps to column 18, the totals, which open because the difficulty's own summary
// was given a medal in its first byte.
TEST_F(cRecordScreenTest, DecideOpensTheTotalsOnColumn18AndNothingWithoutAMedal)
{
    SetRecord(0, 3, 6, 100);
    std::uint8_t* total = GetDifficultySummary(0);
    ASSERT_NE(total, nullptr);
    total[0] = 5;
    cHudScreenResult800* s = OpenBoard();
    ASSERT_NE(s, nullptr);
    ToBoard(s);
    MenuPress(0x10);
    Step();
    MenuPress(0);
    Step();
    EXPECT_EQ(s->GetPhase(), 1) << "chapter 1 has no medal";
    MenuPress(0, 0x1);
    Step();
    MenuPress(0x10);
    Step();
    MenuPress(0);
    Step();
    EXPECT_EQ(s->GetPhase(), 10);
    EXPECT_NE(s->GetTotals(), nullptr);
    EXPECT_EQ(s->GetDetail(), nullptr);
    // Cancel peels off one layer at a time: the first press closes the totals and returns to phase
    // 1, and a second one, after a release, leaves the screen.
    MenuPress(0x20);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->GetPhase(), 1);
    EXPECT_EQ(s->GetTotals(), nullptr);
    EXPECT_EQ(s->IsExit(), 0);
    MenuPress(0x20);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->IsExit(), 1);
}

TEST_F(cRecordScreenTest, TheChapterDetailKeepsTheTwoLowDigitsOfTheHours)
{
    // At 60 frames a second an hour is 216000 frames and a minute 3600, so this is 123 hours and 4
    // minutes. The hundred is dropped and parts 140 and 141 show 2 and 3; part 143 shows the 4 of
    // the minutes.
    SetRecord(0, 3, 7, 123 * 216000 + 4 * 3600);
    cHudScreenResult800* s = OpenBoard();
    ASSERT_NE(s, nullptr);
    ToBoard(s);
    // Two moves right go from column 0 to column 2, where chapter 3's record stands.
    for (int i = 0; i < 2; ++i) {
        MenuPress(0, 0x2);
        Step();
    }
    EXPECT_EQ(s->GetColumn(), 2);
    MenuPress(0x10);
    Step();
    MenuPress(0);
    Step();
    ASSERT_EQ(s->GetPhase(), 10);
    cHudWork* figures = s->GetTrackWork(8);
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->GetPartCell(141), 3);
    EXPECT_EQ(figures->GetPartCell(140), 2);
    EXPECT_EQ(figures->GetPartCell(143), 4);
}

// Keys 13, 16 and 18 share one HUD id and differ by message. An unknown variant falls back to
// variant 0, as 18 with 9 does, and a key outside the table, 19 or -1, gets a HUD id of its own
// with key 0's message.
TEST(UnlockNoticeTables, NoticesAndMessagesByKeyAndVariant)
{
    struct Case {
        int key, variant;
        std::uint32_t hudId, message;
    };
    for (const Case& c : {Case{0, 0, 0x50b00000u, 0x40200000u}, Case{2, 0, 0x50b00002u, 0x40200010u},
                          Case{4, 1, 0x50b00005u, 0x4020000du}, Case{15, 0, 0x50b00004u, 0x4020000eu},
                          Case{7, 0, 0x50b00001u, 0x40200004u}, Case{13, 0, 0x60501025u, 0x4020000cu},
                          Case{16, 2, 0x60501025u, 0x4000017cu}, Case{18, 0, 0x60501025u, 0x40200012u},
                          Case{18, 1, 0x60501025u, 0x40200014u}, Case{18, 2, 0x60501025u, 0x40200015u},
                          Case{18, 9, 0x60501025u, 0x40200012u}, Case{19, 0, 0x50b00010u, 0x40200000u},
                          Case{-1, 0, 0x50b00010u, 0x40200000u}}) {
        const cHudScreenResult010::cNotice n = cHudScreenResult010::NoticeOf(c.key, c.variant);
        EXPECT_EQ(n.hudId, c.hudId) << c.key;
        EXPECT_EQ(n.message, c.message) << c.key;
        EXPECT_EQ(n.textPart, 990);
    }
    EXPECT_EQ(cHudScreenResult010::IconOf(0, 0).pattern, 22);
    EXPECT_EQ(cHudScreenResult010::IconOf(1, 0).cell, 4);
    EXPECT_EQ(cHudScreenResult010::IconOf(17, 1).pattern, 976);
    EXPECT_EQ(cHudScreenResult010::IconOf(18, 2).pattern, 977);
    EXPECT_EQ(cHudScreenResult010::IconOf(2, 0).pattern, 780);
}

// UpdateNotices returns 1 once there is nothing left to show. An empty list gets there on the
// first call, and calling again must stay at 1.
TEST_F(cRecordScreenTest, WithNothingPendingTheNoticesEndAtOnce)
{
    auto* s = dynamic_cast<cHudScreenResult010*>(Open(RecordTimeline(), 0x50010000u, "result010"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->UpdateNotices(), 1);
    EXPECT_EQ(s->GetCount(), 0);
    EXPECT_EQ(s->GetNotice(), nullptr);
    EXPECT_EQ(s->UpdateNotices(), 1);
}

TEST_F(cRecordScreenTest, ASecondListNoticeIsShownAppliedAndClosedOnDecide)
{
    ASSERT_EQ(RewardIsAvailable(16), 1);
    auto* s = dynamic_cast<cHudScreenResult010*>(Open(RecordTimeline(), 0x50010000u, "result010"));
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    // The second list has to be chosen before the first update, which settles the count. By the
    // second update the notice is up and its reward already applied, before the player has
    // confirmed anything.
    s->SetSecondList();
    EXPECT_EQ(s->UpdateNotices(), 0);
    ASSERT_EQ(s->GetCount(), 1);
    EXPECT_EQ(s->UpdateNotices(), 0);
    EXPECT_EQ(s->GetKey(), 16);
    EXPECT_EQ(RewardIsAvailable(16), 0) << "applied";
    // Decide is pressed anew on each round because the notice may not take it at once. Up to step
    // 4 the update must report 0, still busy; 70 rounds bound the wait.
    for (int i = 0; i < 70; ++i) {
        MenuPress(0x10);
        EXPECT_EQ(s->UpdateNotices(), 0) << i;
        if (s->GetStep() == 4)
            break;
    }
    MenuPress(0);
    EXPECT_EQ(s->GetNotice(), nullptr);
    EXPECT_EQ(s->UpdateNotices(), 1);
}

// Three panels 1280 apart make a loop of 3840, so a panel that passes 1920 on either side comes
// back by that much: -1919 - 2 = -1921, which becomes 1919.
TEST(PanoramaStrip, PanelsWrapPastTheEdgesAndStayOneStrip)
{
    struct Case {
        float x[3];
        float step;
        float want[3];
    };
    for (const Case& c : {Case{{0, 1280, -1280}, -5.5f, {-5.5f, 1274.5f, -1285.5f}},
                          Case{{-639, 641, -1919}, -2.0f, {-641, 639, 1919}},
                          Case{{639, 1919, -641}, 2.0f, {641, -1919, -639}}}) {
        // Scroll changes the array in place and the case is const, hence the copy.
        float x[3] = {c.x[0], c.x[1], c.x[2]};
        cHudScreenResult990::Scroll(x, c.step);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(x[i], c.want[i]) << i << " step " << c.step;
    }
    // A long run keeps the three 1280 apart.
    float x[3] = {0, 1280, -1280};
    for (int i = 0; i < 5000; ++i)
        cHudScreenResult990::Scroll(x, -5.5f);
    // Which panel is leftmost changes with the wraps, so the span is taken from the extremes.
    // After 5000 steps the panels stand at -620, 660 and -1900, and 660 + 1900 is 2560.
    float lo = std::min({x[0], x[1], x[2]}), hi = std::max({x[0], x[1], x[2]});
    EXPECT_NEAR(hi - lo, 2560.0f, 0.01f);
    EXPECT_GE(lo, -1920.0f);
    EXPECT_LE(hi, 1920.0f);
}

TEST_F(cRecordScreenTest, ThePanoramaScrollsByItselfUntilAHeldDirection)
{
    auto* s = dynamic_cast<cHudScreenResult990*>(Open(RecordTimeline(), 0x50990000u, "result990"));
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    Step(3);
    for (int i = 0; i < 60 && s->GetPhase() != 3; ++i)
        Step();
    ASSERT_EQ(s->GetPhase(), 3);
    EXPECT_EQ(s->IsAutoScroll(), 1);
    // Left alone, the strip drifts towards negative x.
    EXPECT_LT(s->GetPanelX(0), 0.0f);
    MenuPress(0x10);
    Step();
    MenuPress(0);
    Step(32);
    ASSERT_EQ(s->GetPhase(), 5);
    const float before = s->GetPanelX(0);
    // The third argument is the held state, which is what scrolls here. The position was read just
    // before, so one step must add exactly 5.5, and with automatic scrolling now off, releasing
    // the direction leaves the strip where it is.
    MenuPress(0, 0, 0x1);
    Step();
    EXPECT_EQ(s->IsAutoScroll(), 0);
    EXPECT_FLOAT_EQ(s->GetPanelX(0), before + 5.5f);
    MenuPress(0);
    Step();
    EXPECT_FLOAT_EQ(s->GetPanelX(0), before + 5.5f);
    MenuPress(0x20);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->IsExit(), 1);
}

} // namespace
} // namespace screen_test
