// The chapter select over the opened chapters, its detail's difficulty,
// the record panel and the number browser's one child level, on fixture
// layouts of their files, driven by menu words.

#include "ListTestSupport.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "ui/element/cHudChapterDetail.h"
#include "ui/element/cHudChapterList.h"
#include "ui/element/cHudChapterRecord.h"
#include "ui/element/cHudChapterSelect.h"
#include "ui/element/cHudNumberBrowser.h"
#include "ui/TitleCard.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Fixture for the chapter elements. Progress and chapter records are wiped before each test, so a
// list holds just the chapters that the test opens itself.
class cChapterSelectTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Without a test creator the factory builds the real element classes, which the dynamic
        // casts in the tests below rely on.
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        LockAll();
        // File 0x000 of the chapter layouts: background 10, row 11, list 12,
        // cursor 14, source 15, back panel 20, detail 21 and its children,
        // the select 50.
        ASSERT_EQ(RegisterFor(cHudChapterSelect::kHudId,
                              {Numbered(10, {1}), Numbered(11, {1, 2, 7, 10, 20, 70, 71, 100, 600}),
                               Numbered(12, {2, 3, 4, 5, 6, 10, 20, 100, 101, 300}), Numbered(14, {1}),
                               Numbered(15, {1, 2}), Numbered(20, {1}), Numbered(21, {6, 10, 20, 61, 62}),
                               Numbered(22, {53, 100, 101}), Numbered(23, {1}), Numbered(24, {2}), Numbered(30, {1}),
                               Numbered(31, {10, 20, 30, 40, 50}), Numbered(50, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(0x70800016u,
                              {Numbered(16, {1,  10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 29, 30,
                                             31, 32, 33, 34, 38, 39, 40, 41, 42, 43, 44, 100, 101, 310}),
                               Numbered(40, {1}), Numbered(41, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudNumberBrowser::kHudId, {Numbered(0, {1})}), 1);
    }
    void TearDown() override
    {
        // The slot is closed first, while the element system and the progress it works with are
        // still there.
        HudChapterSelectSlot::Close();
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // Every chapter locked and not cleared on every difficulty.
    static void LockAll()
    {
        // Walks every pair of chapter and difficulty and skips those without a record.
        for (int c = 0; c < cHudChapterList::kChapters; ++c)
            for (int d = 0; d < cGameProgress::kDifficulties; ++d)
                if (cChapterRecord* r = ChapterRecordGet(c, d))
                    r->flags = 0;
    }
    static void Frame(cHudWork* w, std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        // Called without words this is an idle frame; trigger carries a key pressed in this frame
        // and direction a movement.
        StepWith(w, trigger, direction);
    }
    // Opened through the slot and run to the list step.
    static cHudChapterSelect* Open(int index)
    {
        // The index is a row of the list, not a chapter number: with chapters 1, 2 and 5 open,
        // index 2 is chapter 5.
        cHudChapterSelect* select = HudChapterSelectSlot::Open(index);
        EXPECT_NE(select, nullptr);
        for (int i = 0; i < 3; ++i)
            Frame(select);
        return select;
    }
    static std::vector<int> Chapters(const cHudChapterSelect* select)
    {
        std::vector<int> out;
        const cHudChapterList* list = select->GetList();
        // The null check sits in the loop condition, so a select that has no list yet gives an
        // empty result.
        for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
            out.push_back(dynamic_cast<const cHudChapterRow*>(list->GetRow(i))->GetChapter());
        return out;
    }
};

TEST_F(cChapterSelectTest, EmptyListAnswersChapterOne)
{
    cHudChapterSelect* select = Open(0);
    ASSERT_NE(select->GetList(), nullptr);
    EXPECT_EQ(select->GetList()->GetItemCount(), 0);
    // With no row to read from, the answer falls back to chapter 1, so the caller still gets a
    // chapter number.
    EXPECT_EQ(select->GetSelectedChapter(), 1);
}

TEST_F(cChapterSelectTest, LockedChaptersHaveNoRowAndTheInitialIndexHolds)
{
    // Each chapter is opened on a different difficulty. A single opened difficulty is enough for a
    // row, so the three rows do not depend on the current one.
    ChapterOpen(1, 0);
    ChapterOpen(2, 3);
    ChapterOpen(5, 4);
    ChapterRecordGet(2, 3)->flags |= ChapterRecordWords::kCleared;
    cHudChapterSelect* select = Open(2);
    EXPECT_EQ(Chapters(select), (std::vector<int>{1, 2, 5})) << "3 and 4 are locked";
    EXPECT_EQ(select->GetList()->GetCursorIndex(), 2);
    EXPECT_EQ(select->GetSelectedChapter(), 5);
    // Row 1 is chapter 2, cleared on difficulty 3 only, and that is enough for the mark in part
    // 70. Row 0, chapter 1, is opened but not cleared and keeps the mark hidden.
    const cHudListItem* row = select->GetList()->GetRow(1);
    EXPECT_EQ(row->IsPartVisible(70), 1) << "chapter 2 is cleared";
    EXPECT_EQ(row->GetPartCell(70), 1);
    EXPECT_EQ(select->GetList()->GetRow(0)->IsPartVisible(70), 0);
    // A second Open with another index hands back the standing element instead of making a new
    // one.
    EXPECT_EQ(HudChapterSelectSlot::Open(0), select) << "made once";
}

TEST_F(cChapterSelectTest, CancelReportsAtOnceDecideAfterTheCountdown)
{
    ChapterOpen(1, 0);
    cHudChapterSelect* select = Open(0);
    // Cancel needs no countdown: the result is there after the very frame that carries the key.
    Frame(select, HudMenuInput::kCancelA);
    EXPECT_EQ(select->GetResult(), cHudChapterSelect::kCancelled);
    EXPECT_EQ(select->IsDone(), 1);
    // The slot has to be emptied, or the next Open would return the select that was just
    // cancelled.
    HudChapterSelectSlot::Close();

    select = Open(0);
    Frame(select, HudMenuInput::kDecide);
    int frames = 0;
    // The frame with the decide key is not counted, so 26 is the number of idle frames until the
    // result changes. The limit of 100 keeps a stuck countdown from hanging the test.
    while (select->GetResult() == cHudChapterSelect::kRunning && frames < 100) {
        Frame(select);
        ++frames;
    }
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(select->GetResult(), cHudChapterSelect::kChosen);
}

// The chapter menu's select opens the element on the current chapter's
// row and answers from it: a cancel, then a choice of the chapter there.
TEST_F(cChapterSelectTest, TheChapterMenusSelectOpensTheElementOnTheCurrentChapterAndAnswersFromIt)
{
    ChapterOpen(1, 0);
    ChapterOpen(3, 2);
    ChapterOpen(5, 4);
    // The opened chapters 1, 3 and 5 become rows 0, 1 and 2, so the current chapter 3 must put the
    // cursor on row 1.
    gGameProgress.chapter = 3;
    ChapterSelect::Reset();
    ChapterSelect::Open(nullptr);
    cHudChapterSelect* select = HudChapterSelectSlot::Get();
    ASSERT_NE(select, nullptr) << "the element is made";
    for (int i = 0; i < 3; ++i)
        Frame(select);
    EXPECT_EQ(select->GetList()->GetCursorIndex(), 1) << "the row of chapter 3";
    EXPECT_EQ(ChapterSelect::Decided(), 0);
    Frame(select, HudMenuInput::kCancelA);
    EXPECT_EQ(ChapterSelect::Decided(), 1);
    EXPECT_EQ(ChapterSelect::Result(), cHudChapterSelect::kCancelled);
    // Closing the menu's select also empties the slot, so the Open below starts with a new element
    // and no old result.
    ChapterSelect::Close();
    EXPECT_EQ(HudChapterSelectSlot::Get(), nullptr);

    ChapterSelect::Open(nullptr);
    select = HudChapterSelectSlot::Get();
    ASSERT_NE(select, nullptr);
    for (int i = 0; i < 3; ++i)
        Frame(select);
    Frame(select, HudMenuInput::kDecide);
    // Forty frames leave room for the 26-frame countdown after a choice, and the loop ends as soon
    // as there is an answer.
    for (int i = 0; i < 40 && ChapterSelect::Decided() == 0; ++i)
        Frame(select);
    EXPECT_EQ(ChapterSelect::Result(), cHudChapterSelect::kChosen);
    EXPECT_EQ(ChapterSelect::Chapter(), 3);
    ChapterSelect::Close();
}

// An element swept under the slot (a scene closing every element) is
// forgotten: the slot answers none and the next open makes a new one.
TEST_F(cChapterSelectTest, TheSlotForgetsAnElementSweptUnderIt)
{
    cHudChapterSelect* select = HudChapterSelectSlot::Open(0);
    ASSERT_NE(select, nullptr);
    // The element is closed and swept directly, without telling the slot, so the slot has to
    // notice by itself that its element is gone.
    select->Close();
    HudWorkManager::KillDead();
    ASSERT_EQ(HudWorkManager::Find(cHudChapterSelect::kHudId), nullptr);
    EXPECT_EQ(HudChapterSelectSlot::Get(), nullptr);
    // Closing the slot when its element is already gone must do no harm; the Open after it has to
    // work as usual.
    HudChapterSelectSlot::Close();
    cHudChapterSelect* again = HudChapterSelectSlot::Open(0);
    ASSERT_NE(again, nullptr);
    // Looked up by id and not compared with the old pointer, since a new element may be given the
    // same address.
    EXPECT_EQ(HudWorkManager::Find(cHudChapterSelect::kHudId), again);
}

TEST_F(cChapterSelectTest, DetailDifficultyStaysInRangeAndIsWritten)
{
    ChapterOpen(3, 0);
    cHudChapterSelect* select = Open(0);
    // Set before the detail opens, because the detail takes its starting difficulty from the
    // progress.
    cGameProgress::SetDifficulty(3);
    select->OpenDetail();
    Frame(select);
    cHudChapterDetail* detail = select->GetDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetChapter(), 3);
    // The cell is one below the chapter number, so chapter 3 shows cell 2.
    EXPECT_EQ(detail->GetPartCell(10), 2);
    struct cStep {
        std::uint32_t direction;
        int difficulty;
    };
    // Starts at 3 and pushes once past each end: right to 4 and held there, then left down to 0
    // and held there. Nothing wraps round.
    for (const cStep& s : {cStep{HudMenuInput::kRight, 4}, {HudMenuInput::kRight, 4}, {HudMenuInput::kLeft, 3},
                           {HudMenuInput::kLeft, 2}, {HudMenuInput::kLeft, 1}, {HudMenuInput::kLeft, 0},
                           {HudMenuInput::kLeft, 0}}) {
        Frame(detail, 0, s.direction);
        EXPECT_EQ(detail->GetDifficulty(), s.difficulty);
        // The progress follows in the same frame as each step, without waiting for the player to
        // confirm.
        EXPECT_EQ(gGameProgress.difficulty, s.difficulty);
        EXPECT_EQ(detail->GetPartCell(61), s.difficulty);
        cHudWork* arrows = detail->GetChild(cHudChapterDetail::kArrowsChild);
        // An arrow shows only while there is a step left on its side: part 100 goes at 0 and part
        // 101 at 4.
        EXPECT_EQ(arrows->IsPartVisible(100), s.difficulty > 0 ? 1 : 0);
        EXPECT_EQ(arrows->IsPartVisible(101), s.difficulty != 4 ? 1 : 0);
    }
    // The key goes to the select, not to the detail. It drops the detail and returns to its list
    // state, from which the detail can be opened again.
    Frame(select, HudMenuInput::kCancelA);
    EXPECT_EQ(select->GetDetail(), nullptr);
    EXPECT_EQ(select->GetState(), 1);
    select->OpenDetail();
    Frame(select);
    Frame(select, HudMenuInput::kDecide);
    EXPECT_EQ(select->IsStartRequested(), 1);
}

// The difficulty's colour comes from part 50 - 10 x difficulty of the colour
// source, whose current colour is in factors.
TEST_F(cChapterSelectTest, DetailTakesTheDifficultysColourAsFactors)
{
    ChapterOpen(3, 0);
    cHudChapterSelect* select = Open(0);
    cGameProgress::SetDifficulty(3);
    select->OpenDetail();
    Frame(select);
    cHudChapterDetail* detail = select->GetDetail();
    ASSERT_NE(detail, nullptr);
    cHudWork* source = detail->GetChild(cHudChapterDetail::kColourChild);
    cHudWork* arrows = detail->GetChild(cHudChapterDetail::kArrowsChild);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(arrows, nullptr);
    // Part 30 belongs to difficulty 2, since 50 - 10 x 2 = 30. The detail is still at 3 here, so
    // the colour is in place before the step to 2 reads it.
    source->SetPartColor(30, D3DXVECTOR4(0.5f, 0.25f, 1.0f, 1.0f));
    // The detail reads the current colour, and this update is what carries the colour just set
    // over to it.
    IdWorkManager::FrameUpdate();
    ASSERT_FLOAT_EQ(source->GetPartCurrentColor(30)->y, 0.25f);
    Frame(detail, 0, HudMenuInput::kLeft);
    ASSERT_EQ(detail->GetDifficulty(), 2);
    for (cHudWork* w : {static_cast<cHudWork*>(detail), arrows}) {
        // The same colour goes to a different part in each element: 53 in the arrows and 62 in the
        // detail. Factors are scaled by 255, so 0.5 becomes 127.5 and 0.25 becomes 63.75.
        const D3DXVECTOR4 c = w->GetPartBaseColor(w == arrows ? 53 : 62);
        EXPECT_FLOAT_EQ(c.x, 127.5f);
        EXPECT_FLOAT_EQ(c.y, 63.75f);
        EXPECT_FLOAT_EQ(c.z, 255.0f);
    }
}

TEST_F(cChapterSelectTest, RecordTimeAndComboZero)
{
    auto* record = dynamic_cast<cHudChapterRecord*>(HudWorkManager::Create(0x70800016u, 40, -1));
    ASSERT_NE(record, nullptr);
    cHudChapterRecordValues values;
    // 3661 seconds are 1 hour, 1 minute and 1 second. Each takes two cells, so the pairs 20 and
    // 21, 22 and 23, 24 and 25 each read 0 and 1.
    values.time = 3661;
    // Seven digits fill parts 10 to 16 from the highest down, so part 10 shows 1 and part 16 shows
    // 7.
    values.score = 1234567;
    values.combo = 0;
    values.grades[2] = 8;
    // The first extra value ends at part 44: 42 puts 2 there and 4 in part 43.
    const std::int32_t extra[2] = {42, 0};
    record->Fill(values, extra, D3DXVECTOR4(0, 0, 0, 1));
    const std::vector<std::pair<int, int>> cells = {{21, 1}, {20, 0}, {23, 1}, {22, 0}, {25, 1}, {24, 0},
                                                    {16, 7}, {10, 1}, {44, 2}, {43, 4}};
    for (const auto& [part, cell] : cells)
        EXPECT_EQ(record->GetPartCell(part), cell) << "part " << part;
    // A combo of 0 shows part 310 in place of digits, and the second Fill, with 12, hides it
    // again.
    EXPECT_EQ(record->IsPartVisible(310), 1);
    EXPECT_EQ(record->IsPartVisible(38), 0);
    EXPECT_EQ(record->IsPartVisible(30), 0);
    ASSERT_NE(record->GetSparkle(0), nullptr) << "grade 2 of 8 sparkles";
    EXPECT_EQ(record->GetSparkle(1), nullptr);
    EXPECT_EQ(record->GetSparkle(0)->IsPartVisible(1), 0);
    // The sparkle exists from Fill on but starts hidden; sixty updates are enough for it to
    // appear.
    for (int i = 0; i < 60; ++i)
        record->Update();
    EXPECT_EQ(record->GetSparkle(0)->IsPartVisible(1), 1);
    values.combo = 12;
    // Filling the same panel again must replace what the first Fill left. The combo's lowest digit
    // sits in part 34, so 12 gives 2 there and 1 in part 33.
    record->Fill(values, extra, D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(record->IsPartVisible(310), 0);
    EXPECT_EQ(record->GetPartCell(34), 2);
    EXPECT_EQ(record->GetPartCell(33), 1);
}

TEST_F(cChapterSelectTest, NumberBrowserMakesOneChildLevelOnly)
{
    auto* browser = dynamic_cast<cHudNumberBrowser*>(HudWorkManager::Create(cHudNumberBrowser::kHudId, 50, -1));
    ASSERT_NE(browser, nullptr);
    // Two frames are enough for the browser to make its child. The child itself then gets three,
    // so a grandchild would have had time to appear.
    Frame(browser);
    Frame(browser);
    auto* child = dynamic_cast<cHudNumberBrowser*>(browser->GetChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->IsChild(), 1);
    Frame(child);
    Frame(child);
    Frame(child);
    EXPECT_EQ(child->GetChild(), nullptr) << "a child makes none of its own";
    // Up, a repeated up and down make a net of one step, so the repeat must count like a fresh
    // press.
    Frame(browser, 0, HudMenuInput::kUp);
    Frame(browser, 0, HudMenuInput::kUpRepeat);
    Frame(browser, 0, HudMenuInput::kDown);
    EXPECT_EQ(browser->GetNumber(), 1);
    // Leaving the browser has to take its child along; both are dead after this one frame.
    Frame(browser, HudMenuInput::kAltDecide);
    EXPECT_EQ(browser->IsDead(), 1);
    EXPECT_EQ(child->IsDead(), 1);
}

} // namespace
