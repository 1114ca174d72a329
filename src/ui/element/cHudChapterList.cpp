/*
 * Fills a scrolling list with one row per chapter that is open on at least one difficulty. Start
 * sets up the list's parts and scroll bar; Build then adds rows in chapter order, and RowOf
 * repeats the same open test to find a chapter's row without looking at the list.
 */
#include "ui/element/cHudChapterList.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"

namespace {

constexpr std::int32_t kChapterSlots[7] = {10, 2, 3, 4, 5, 6, 20};
constexpr int kVisible = 5;
constexpr int kArrowUp = 100, kArrowDown = 101, kFocusPart = 100, kBarPart = 300;
constexpr float kBarTop = 159.0f, kBarBottom = -180.0f;
constexpr int kClearedPart = 70, kClearedShine = 71;
constexpr float kRowDuration = 4.0f;

// Returns exactly 0 or 1 whatever non-zero value the test gives; RowOf depends on this when it
// adds the results up.
int OnAnyDifficulty(int (*test)(int, int), int chapter)
{
    for (int d = 0; d < cGameProgress::kDifficulties; ++d)
        if (test(chapter, d) != 0)
            return 1;
    return 0;
}

int IsCleared(int c, int d)
{
    return ChapterRecordIsCleared(c, d);
}

// The chapter menu's name for the record's opened test.
int ChapterRecordIsOpen(int c, int d)
{
    return ChapterIsOpened(c, d);
}

} // namespace

void cHudChapterRow::SetChapter(int n)
{
    chapter = n;
    // Chapter 0 takes cell 19, after chapters 1 to 19 on cells 0 to 18.
    const int cell = n == 0 ? 19 : n - 1;
    SetPartCell(10, cell, 1, 0);
    SetPartCell(20, cell, 1, 0);
    SetPartVisible(kClearedPart, 0, 1);
    const int cleared = OnAnyDifficulty(IsCleared, n);
    if (cleared != 0)
        SetPartCell(kClearedPart, cell, 1, 0);
    SetPartVisible(kClearedPart, cleared, 1);
    SetPartVisible(kClearedShine, cleared, 1);
    SetPartCell(7, cell, 1, 0);
    SetDuration(kRowDuration);
    FocusOff(1);
}

int cHudChapterList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kChapterSlots, 7);
    SetVisibleRows(kVisible);
    SetArrowParts(kArrowUp, kArrowDown);
    SetRowMovingPart(1);
    CreateSource(kSourceId);
    SetRowPartA(1, 2);
    SetRowFocusPart(kFocusPart, 1);
    SetScrollBar(kBarPart, kBarTop, kBarBottom);
    return 1;
}

// With chapters 0, 1 and 3 open, chapter 3 gives row 2. A closed chapter gives the row it would
// take if it were open. The test must stay the same as in Build, or the rows shift.
int cHudChapterList::RowOf(int chapter)
{
    int row = 0;
    for (int c = 0; c < chapter && c < kChapters; ++c)
        row += OnAnyDifficulty(ChapterRecordIsOpen, c);
    return row;
}

void cHudChapterList::Build(int rowPriority)
{
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        if (OnAnyDifficulty(ChapterRecordIsOpen, chapter) == 0)
            continue;
        if (auto* row = dynamic_cast<cHudChapterRow*>(AddItem(cHudChapterRow::kHudId, rowPriority, 2, chapter, 0)))
            row->SetChapter(chapter);
    }
}
