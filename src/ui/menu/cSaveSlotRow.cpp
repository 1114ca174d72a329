/*
 * Turns a chapter record into the few cell numbers and digits a slot row draws, and draws them.
 * SetSlot and SetRecord run Summarise once, which reads the fields by byte offset and forces them
 * into range. Render then works from that summary alone, and Update calls it each frame. Render
 * also derives the row state, so a changed record shows in GetRowState only after the next Render.
 */
#include "ui/menu/cSaveSlotRow.h"

#include "ui/element/cHudListItem.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kFramesPerHour = 216000, kFramesPerMinute = 3600, kFramesPerSecond = 60;
constexpr std::int32_t kHourCap = 100;
constexpr int kDataParts[] = {10, 11, 20, 50, 60, 110, 120, 130, 140, 150, 160,
                              210, 220, 230, 240, 250, 260, 270, 280};
constexpr int kCountParts[] = {280, 270, 260, 250, 240, 230, 220, 210};
constexpr int kNewPart = 700, kEmptyPartA = 190, kEmptyPartB = 290, kCountPart = 200;
// The x shift of part 200 by the count's digit count (index: digits).
constexpr int kShiftSteps[9] = {8, 8, 7, 6, 5, 4, 3, 2, 0};
constexpr float kShiftStep = 30.0f;

std::int32_t RecordWord(const std::uint8_t* record, std::size_t size, std::size_t at)
{
    // Testing at > size first keeps the unsigned size - at from wrapping. A 60-byte record still
    // yields the chapter word at 56, while the marks and the count read as 0.
    if (record == nullptr || at > size || size - at < sizeof(std::int32_t))
        return 0;
    std::int32_t value = 0;
    std::memcpy(&value, record + at, sizeof value);
    return value;
}

} // namespace

// At 60 frames a second, 1000000 frames give 4:37:46. From 100 hours up the result stays at
// 99:59:59, so each field fits two digits; negative times count as 0.
void cSaveSlotRow::SplitPlayTime(std::int32_t frames, std::int32_t* hours, std::int32_t* minutes,
                                 std::int32_t* seconds)
{
    const std::int32_t t = std::max(frames, 0);
    std::int32_t h = t / kFramesPerHour, m = (t / kFramesPerMinute) % 60, s = (t / kFramesPerSecond) % 60;
    if (h >= kHourCap) {
        h = 99;
        m = 59;
        s = 59;
    }
    *hours = h;
    *minutes = m;
    *seconds = s;
}

// 12345 has five digits, so step 4 and a shift of 120; one digit gives 240 and eight give 0. The
// clamp keeps the digit count within the table's nine entries.
float cSaveSlotRow::CountShift(std::int32_t count)
{
    std::int32_t c = std::clamp(count, 0, kCountCap);
    int digits = 1;
    while (c >= 10) {
        c /= 10;
        ++digits;
    }
    return kShiftStep * static_cast<float>(kShiftSteps[digits]);
}

// Chapter 0 takes the last cell, 19; otherwise the cell is one lower than the chapter, so 1 gives
// 0, and 25 is held to 19.
int cSaveSlotRow::ChapterCell(std::int32_t chapter)
{
    if (chapter == 0)
        return kChapterCells - 1;
    return std::clamp(chapter, 1, kChapterCells) - 1;
}

// 0, 1 and 4 are moved to cells 5, 6 and 7; 2 and 3 keep their number, 9 is held to 7 and -1 to 0.
int cSaveSlotRow::MarkCell(std::int32_t mark)
{
    switch (mark) {
    case 0: return 5;
    case 1: return 6;
    case 4: return 7;
    default: return std::clamp(mark, 0, kMarkCells - 1);
    }
}

int cSaveSlotRow::AltMarkCell(std::int32_t mark)
{
    return mark == 1 || mark == 2 ? mark : 0;
}

cSaveSlotRow::cSummary cSaveSlotRow::Summarise(const std::uint8_t* data, std::size_t size)
{
    cSummary s;
    SplitPlayTime(RecordWord(data, size, kPlayTimeAt), &s.hours, &s.minutes, &s.seconds);
    s.chapterCell = ChapterCell(RecordWord(data, size, kChapterAt));
    s.markCell = MarkCell(RecordWord(data, size, kMarkAt));
    s.altMarkCell = AltMarkCell(RecordWord(data, size, kAltMarkAt));
    s.count = std::clamp(RecordWord(data, size, kCountAt), 0, kCountCap);
    s.countShift = CountShift(s.count);
    return s;
}

int cSaveSlotRow::Start()
{
    const int started = cHudListEntry::Start();
    slot = 0;
    hasRecord = 0;
    summary = cSummary{};
    isNew = 0;
    rowState = kEmpty;
    return started;
}

void cSaveSlotRow::Update()
{
    cHudListEntry::Update();
    Render();
}

void cSaveSlotRow::SetSlot(int index, const std::uint8_t* data, std::size_t size, int newRow)
{
    slot = index;
    isNew = newRow;
    SetRecord(data, size);
}

void cSaveSlotRow::SetRecord(const std::uint8_t* data, std::size_t size)
{
    hasRecord = data != nullptr ? 1 : 0;
    summary = data != nullptr ? Summarise(data, size) : cSummary{};
}

void cSaveSlotRow::ShowDataParts(cHudWork* layout, int visible)
{
    for (int part : kDataParts)
        layout->SetPartVisible(part, visible, 1);
}

void cSaveSlotRow::Render()
{
    // New wins over a record, so a row marked new stays kNew even after SetRecord gives it data.
    rowState = isNew != 0 ? kNew : hasRecord != 0 ? kUsed : kEmpty;
    cHudWork* L = GetVisual();
    if (L == nullptr)
        return;
    const int number = slot + 1;
    L->SetPartCell(31, number % 10, 1, 0);
    L->SetPartCell(30, (number % 100) / 10, 1, 0);
    for (int part : {kNewPart, kEmptyPartA, kEmptyPartB})
        L->SetPartVisible(part, 0, 1);
    if (hasRecord != 0) {
        const cSummary& s = summary;
        // A row that was empty before a save shows its data again.
        ShowDataParts(L, 1);
        for (int part : {10, 11, 20})
            L->SetPartCell(part, s.chapterCell, 1, 0);
        L->SetPartCell(50, s.altMarkCell, 1, 0);
        L->SetPartCell(60, s.markCell, 1, 0);
        L->ShowNumber(static_cast<std::uint32_t>(s.count), 0, kCountParts, 8);
        L->SetPartPosition(kCountPart, D3DXVECTOR4(s.countShift, 0.0f, 0.0f, 1.0f));
        const std::int32_t fields[3][3] = {{s.hours, 120, 110}, {s.minutes, 140, 130}, {s.seconds, 160, 150}};
        for (const auto& f : fields) {
            L->SetPartCell(f[1], f[0] % 10, 1, 0);
            L->SetPartCell(f[2], f[0] / 10, 1, 0);
        }
    }
    if (rowState == kUsed)
        return;
    // A new row with a record had its data parts shown above, so hiding them has to come after
    // that block.
    ShowDataParts(L, 0);
    if (rowState == kNew)
        L->SetPartVisible(kNewPart, 1, 1);
    L->SetPartVisible(kEmptyPartA, 1, 1);
    L->SetPartVisible(kEmptyPartB, 1, 1);
}
