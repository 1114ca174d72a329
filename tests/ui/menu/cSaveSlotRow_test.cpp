// The save screens' slot rows: the play time, the count and its shift, the
// chapter and mark cells from a record, the new and the empty rows, and a
// short or crafted record kept within the patterns.

#include "../element/ListTestSupport.h"

#include "ui/menu/cSaveMenuPanel.h"
#include "ui/menu/cSaveSlotRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using list_test::Numbered;

// A chapter record with the fields a row reads.
std::vector<std::uint8_t> SlotRecord(std::int32_t frames, std::int32_t chapter, std::int32_t mark,
                                     std::int32_t altMark, std::int32_t count)
{
    // The full record size, zeroed, so each word a test doesn't set reads as 0.
    std::vector<std::uint8_t> r(70992, 0);
    const std::pair<std::size_t, std::int32_t> fields[] = {{cSaveSlotRow::kPlayTimeAt, frames},
                                                           {cSaveSlotRow::kChapterAt, chapter},
                                                           {cSaveSlotRow::kMarkAt, mark},
                                                           {cSaveSlotRow::kAltMarkAt, altMark},
                                                           {cSaveSlotRow::kCountAt, count}};
    // Copied bytewise, since the fields are byte offsets into a plain buffer.
    for (const auto& f : fields)
        std::memcpy(r.data() + f.first, &f.second, sizeof f.second);
    return r;
}

// A play time in frames, 60 to the second: Hms(1, 2, 3) is 3723 seconds, or 223380 frames.
constexpr std::int32_t Hms(int h, int m, int s) { return ((h * 60 + m) * 60 + s) * 60; }

TEST(SaveSlotRowValues, PlayTimeSplitsAndCapsAtOneHundredHours)
{
    // From 100 hours on the whole clock stands at 99:59:59, minutes and seconds included, so
    // 250:30:01 shows the same as 100:00:00. Leftover frames are dropped: 59 of them don't make
    // another second.
    struct Case {
        std::int32_t frames;
        int h, m, s;
    } cases[] = {
        {0, 0, 0, 0},
        {Hms(1, 2, 3) + 59, 1, 2, 3},
        {Hms(99, 5, 7), 99, 5, 7},
        {Hms(100, 0, 0), 99, 59, 59},
        {Hms(250, 30, 1), 99, 59, 59},
        {-5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Started at -1, a value no case expects, so an output that SplitPlayTime doesn't write
        // fails the test.
        std::int32_t h = -1, m = -1, s = -1;
        cSaveSlotRow::SplitPlayTime(c.frames, &h, &m, &s);
        EXPECT_EQ(h, c.h) << c.frames;
        EXPECT_EQ(m, c.m) << c.frames;
        EXPECT_EQ(s, c.s) << c.frames;
    }
}

TEST(SaveSlotRowValues, TheCountShiftRightAlignsItsDigits)
{
    // One digit is shifted by 240 and each further digit takes 30 off, down to 60 at seven digits;
    // eight digits take 0. Larger counts stay at 0, and a negative count shifts like the single
    // digit 0.
    const std::pair<std::int32_t, float> cases[] = {{1234567, 60.0f}, {12345678, 0.0f}, {5, 240.0f},
                                                    {0, 240.0f},      {99, 210.0f},     {100000, 90.0f},
                                                    {500000000, 0.0f}, {-7, 240.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(cSaveSlotRow::CountShift(c.first), c.second) << c.first;
}

TEST(SaveSlotRowValues, WordsOfACraftedRecordStayWithinTheirCells)
{
    // Chapter n takes cell n - 1, so 3 gives 2. Word 0 takes the last cell, 19, as does everything
    // above 20, and negative words take cell 0.
    const std::pair<std::int32_t, int> chapters[] = {{0, 19}, {3, 2}, {1, 0}, {20, 19}, {21, 19}, {-4, 0},
                                                     {0x7fffffff, 19}, {INT32_MIN, 0}};
    for (const auto& c : chapters)
        EXPECT_EQ(cSaveSlotRow::ChapterCell(c.first), c.second) << c.first;
    // 0, 1 and 4 map to cells 5, 6 and 7, while 2 and 3 keep their own number. Anything above 4
    // ends at 7 and anything negative at 0.
    const std::pair<std::int32_t, int> marks[] = {{0, 5}, {1, 6}, {4, 7}, {2, 2}, {3, 3}, {9, 7}, {-1, 0}};
    for (const auto& c : marks)
        EXPECT_EQ(cSaveSlotRow::MarkCell(c.first), c.second) << c.first;
    // Only 1 and 2 pass through; every other word gives 0, with no clamp to the nearest.
    const std::pair<std::int32_t, int> alt[] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-2, 0}};
    for (const auto& c : alt)
        EXPECT_EQ(cSaveSlotRow::AltMarkCell(c.first), c.second) << c.first;
    // Each word but the time is out of range here, so Summarise has to apply the same limits as
    // the single functions; the count is capped at eight nines.
    const auto record = SlotRecord(Hms(2, 0, 0), 1000, -9, 77, 2000000000);
    const cSaveSlotRow::cSummary s = cSaveSlotRow::Summarise(record.data(), record.size());
    EXPECT_EQ(s.chapterCell, 19);
    EXPECT_EQ(s.markCell, 0);
    EXPECT_EQ(s.altMarkCell, 0);
    EXPECT_EQ(s.count, 99999999);
}

TEST(SaveSlotRowValues, AShortRecordReadsItsMissingWordsAsZero)
{
    const auto record = SlotRecord(Hms(3, 4, 5), 3, 1, 2, 77);
    // With 60 bytes the chapter word is the last one that fits. The mark reads as 0, which is cell
    // 5 and not cell 0, because the missing word still goes through MarkCell.
    const cSaveSlotRow::cSummary head = cSaveSlotRow::Summarise(record.data(), 60);
    EXPECT_EQ(head.hours, 3);
    EXPECT_EQ(head.chapterCell, 2) << "the chapter word ends at byte 60";
    EXPECT_EQ(head.markCell, 5) << "the mark word is past the end";
    EXPECT_EQ(head.count, 0);
    // The count occupies bytes 61268 to 61271, so this length cuts it in half. A partly present
    // word counts as missing altogether: taking its two low bytes would give 77.
    const cSaveSlotRow::cSummary cut = cSaveSlotRow::Summarise(record.data(), 61270);
    EXPECT_EQ(cut.altMarkCell, 2);
    EXPECT_EQ(cut.count, 0) << "two bytes of the count are missing";
    // A null record reads as all zeros even when a full size comes with it.
    EXPECT_EQ(cSaveSlotRow::Summarise(nullptr, 70992).count, 0);
}

class cSlotRows : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Clears the test creator, so that the works created below are the real list and rows
        // which the dynamic_casts expect.
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> rowParts = {1, 2, 3, 10, 11, 20, 30, 31, 50, 60, 110, 120, 130, 140, 150, 160, 190, 200,
                                     290, 700};
        for (int p = 210; p <= 280; p += 10)
            rowParts.push_back(p);
        ASSERT_EQ(RegisterFor(cSaveSlotRow::kVisualId,
                              {Numbered(3, rowParts), Numbered(4, {1, 2, 3, 4, 5, 6, 7, 100, 101, 300})}),
                  1);
        list = dynamic_cast<cSaveSlotList*>(HudWorkManager::Create(cSaveSlotList::kId, 64, 0));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // The list is closed before the base tears down what it was built on; it is null if SetUp
        // stopped early.
        if (list != nullptr)
            list->Close();
        cListElements::TearDown();
    }
    // A row on the list's first visible slot, with its visual.
    cSaveSlotRow* Row()
    {
        auto* row = dynamic_cast<cSaveSlotRow*>(
            list->AddEntry(cSaveSlotRow::kId, cSaveSlotRow::kVisualId, 65, 14, 0, 0));
        // A row without its visual counts as a failure too, so callers need just one null check
        // before they use GetVisual.
        return row != nullptr && row->GetVisual() != nullptr ? row : nullptr;
    }
    cSaveSlotList* list = nullptr;
    // Reads the parts' cells as one decimal number, the highest digit first. It looks at cells and
    // not at visibility, so hidden digits are read as well.
    static int Digits(cHudWork* w, std::initializer_list<int> parts)
    {
        int value = 0;
        for (int p : parts)
            value = value * 10 + w->GetPartCell(p);
        return value;
    }
};

TEST_F(cSlotRows, EachRowsVisualTakesItsSlotsPlace)
{
    // Each slot gets a height of its own, so a row on the wrong slot shows up: part 2 lies at y =
    // 110 and part 3 at y = 15.
    for (int slot = 1; slot <= cSaveSlotList::kSlots; ++slot)
        Place(list, slot, 40.0f, 300.0f - 95.0f * static_cast<float>(slot));
    cSaveSlotRow* first = Row();
    cSaveSlotRow* second = Row();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Rows 0 and 1 on the first two visible slots (parts 2 and 3).
    for (auto [row, part] : {std::pair{first, 2}, std::pair{second, 3}}) {
        const D3DXVECTOR4 at = row->GetVisual()->GetPartBasePosition(1);
        EXPECT_FLOAT_EQ(at.x, 40.0f) << "part " << part;
        EXPECT_FLOAT_EQ(at.y, 300.0f - 95.0f * static_cast<float>(part)) << "part " << part;
    }
}

TEST_F(cSlotRows, AUsedRowShowsItsSlotChapterTimeAndCount)
{
    cSaveSlotRow* row = Row();
    ASSERT_NE(row, nullptr);
    const auto record = SlotRecord(Hms(99, 5, 42), 3, 4, 2, 1234567);
    // The slot is counted from 0 and shown from 1; the last argument, 0 here, marks a row that
    // isn't new.
    row->SetSlot(11, record.data(), record.size(), 0);
    row->Render();
    cHudWork* L = row->GetVisual();
    EXPECT_EQ(row->GetRowState(), cSaveSlotRow::kUsed);
    EXPECT_EQ(Digits(L, {30, 31}), 12) << "slot 11 shows 12";
    for (int p : {10, 11, 20})
        EXPECT_EQ(L->GetPartCell(p), 2) << "chapter 3: cell 2 in part " << p;
    // The words pass through their cell tables first: mark 4 becomes cell 7, while the other mark,
    // 2, keeps its number.
    EXPECT_EQ(L->GetPartCell(60), 7);
    EXPECT_EQ(L->GetPartCell(50), 2);
    // 99:05:42 read as one number, two digits each for hours, minutes and seconds.
    EXPECT_EQ(Digits(L, {110, 120, 130, 140, 150, 160}), 990542);
    EXPECT_EQ(Digits(L, {210, 220, 230, 240, 250, 260, 270, 280}), 1234567);
    for (int p : {700, 190, 290})
        EXPECT_EQ(L->IsPartVisible(p), 0) << p;
    EXPECT_EQ(L->IsPartVisible(120), 1);
}

// The catalogue's next scan refills the record from the save thread while
// the rows are drawn: a row shows what it read when its record was set.
TEST_F(cSlotRows, ARowKeepsWhatItShowsWhileItsRecordIsRefilled)
{
    cSaveSlotRow* row = Row();
    ASSERT_NE(row, nullptr);
    auto record = SlotRecord(Hms(1, 2, 3), 3, 4, 2, 42);
    row->SetSlot(4, record.data(), record.size(), 0);
    // Every word of the record becomes -1. A row that read it again while rendering would show a
    // zero time and chapter cell 0 in place of 1:02:03 and cell 2.
    std::fill(record.begin(), record.end(), std::uint8_t{0xff});
    row->Render();
    cHudWork* L = row->GetVisual();
    EXPECT_EQ(row->GetRowState(), cSaveSlotRow::kUsed);
    EXPECT_EQ(Digits(L, {110, 120, 130, 140, 150, 160}), 10203);
    EXPECT_EQ(Digits(L, {210, 220, 230, 240, 250, 260, 270, 280}), 42);
    EXPECT_EQ(L->GetPartCell(10), 2);
}

TEST_F(cSlotRows, NewAndEmptyRowsShowTheirPlaceholders)
{
    cSaveSlotRow* row = Row();
    ASSERT_NE(row, nullptr);
    cHudWork* L = row->GetVisual();
    const auto record = SlotRecord(Hms(100, 0, 0), 0, 0, 0, 5);
    // The last argument makes the row new, and this wins over the record that comes with it.
    row->SetSlot(0, record.data(), record.size(), 1);
    row->Render();
    EXPECT_EQ(row->GetRowState(), cSaveSlotRow::kNew) << "a new row with a record";
    for (int p : {700, 190, 290})
        EXPECT_EQ(L->IsPartVisible(p), 1) << p;
    for (int p : {10, 60, 120, 280})
        EXPECT_EQ(L->IsPartVisible(p), 0) << p;
    // The time's cells are filled from the record although the new row hides its data parts.
    EXPECT_EQ(Digits(L, {110, 120, 130, 140, 150, 160}), 995959) << "capped";
    EXPECT_EQ(L->GetPartCell(10), 19) << "chapter word 0";

    // No record and not new makes an empty row. It shares placeholder 190 with the new row, but
    // part 700 belongs to the new one alone.
    row->SetSlot(29, nullptr, 0, 0);
    row->Render();
    EXPECT_EQ(row->GetRowState(), cSaveSlotRow::kEmpty);
    EXPECT_EQ(Digits(L, {30, 31}), 30);
    EXPECT_EQ(L->IsPartVisible(700), 0);
    EXPECT_EQ(L->IsPartVisible(190), 1);
    EXPECT_EQ(L->IsPartVisible(120), 0);

    // Setting a record on its own turns the empty row into a used one, without another SetSlot;
    // the next Render swaps the placeholder for the data.
    row->SetRecord(record.data(), record.size());
    row->Render();
    EXPECT_EQ(row->GetRowState(), cSaveSlotRow::kUsed) << "after a save";
    EXPECT_EQ(L->IsPartVisible(120), 1) << "the data shows again";
    EXPECT_EQ(L->IsPartVisible(190), 0);
}

TEST(SaveMenuPanelRegions, TheScrollBarDragAndTheLanguageButtons)
{
    // Drags clamp to row 0 from 180 upwards on the screen and to row 29 from 520 down; 349 is just
    // short of the middle, 350, and gives 14.
    const std::pair<float, int> drags[] = {{180.0f, 0}, {100.0f, 0}, {349.0f, 14}, {520.0f, 29}, {700.0f, 29}};
    for (const auto& d : drags)
        EXPECT_EQ(cSaveMenuPanel::DragIndex(d.first, 30), d.second) << d.first;
    // With no rows the index is 0, not -1 from a clamp to the last row.
    EXPECT_EQ(cSaveMenuPanel::DragIndex(300.0f, 0), 0);

    // The table depends on the language: the row regions come first, and 11 and 12 are the buttons
    // below them. A point outside every region gives -1.
    const MenuHitTable english = cSaveMenuPanel::HitTable(1);
    ASSERT_EQ(english.count, 14);
    EXPECT_EQ(MenuHitTestActive(english, 600, 250), 2) << "visible row 1";
    EXPECT_EQ(MenuHitTestActive(english, 300, 640), 11);
    EXPECT_EQ(MenuHitTestActive(english, 1000, 640), 12);
    EXPECT_EQ(MenuHitTestActive(english, 1100, 300), 13);
    EXPECT_EQ(MenuHitTestActive(english, 100, 100), -1);
    const MenuHitTable french = cSaveMenuPanel::HitTable(4);
    EXPECT_EQ(MenuHitTestActive(french, 300, 620), 11);
    // The French button ends above 650, so its region is tested on both sides of that edge.
    EXPECT_EQ(MenuHitTestActive(french, 300, 650), -1);
    EXPECT_EQ(MenuHitTestActive(cSaveMenuPanel::HitTable(2), 300, 640), 11) << "language 2 takes English's";
    EXPECT_EQ(MenuHitTestActive(cSaveMenuPanel::HitTable(0), 300, 640), -1) << "Japanese A starts at 370";
}

} // namespace
