/*
 * Writes a ranking row's name, score, time and second value into numbered parts of its element.
 * Each setter does nothing on a null row and keeps no state of its own, so they can be called in
 * any order and as often as needed. The name and score setters first hide all their parts and then
 * show the ones they fill, while the time and the second value go through ShowNumber.
 */
#include "ui/element/RankingRow.h"

#include "ui/element/cHudWork.h"

#include <cstdint>

namespace RankingRow {

namespace {

constexpr int kHourParts[2] = {15, 14}, kMinuteParts[2] = {17, 16}, kSecondParts[2] = {19, 18},
              kHundredthParts[2] = {21, 20};
constexpr int kValueParts[5] = {26, 25, 24, 23, 22};
constexpr int kTimeMark = 102, kOtherCell = 62;

void ShowPair(cHudWork* row, const int (&parts)[2], int value)
{
    // Only the last two digits are kept, so 100 hours would read 00.
    row->ShowNumber(static_cast<unsigned>(value < 0 ? 0 : value % 100), 1, parts, 2);
}

// The name pattern's cell of each character code below 127 (62: none).
struct cNameCells {
    std::uint8_t cells[127];
    constexpr cNameCells() : cells()
    {
        constexpr int kFrom33[] = {70, 71, 72, 73, 75, 81, 74, 76, 77, 79, 83, 78, 80, 82, 86};
        constexpr int kFrom58[] = {84, 85, 87, 88, 89, 90, 91};
        constexpr int kFrom91[] = {92, 93, 94, 95, 96, 97};
        constexpr int kFrom123[] = {98, 99, 100, 101};
        // The ranges below cover every code from 33 to 126, so just the codes up to the space keep
        // 62.
        for (int i = 0; i < 127; ++i)
            cells[i] = static_cast<std::uint8_t>(kOtherCell);
        for (int i = 0; i < 10; ++i)
            cells['0' + i] = static_cast<std::uint8_t>(i);
        for (int i = 0; i < 26; ++i) {
            cells['A' + i] = static_cast<std::uint8_t>(10 + i);
            cells['a' + i] = static_cast<std::uint8_t>(36 + i);
        }
        for (int i = 0; i < 15; ++i)
            cells[33 + i] = static_cast<std::uint8_t>(kFrom33[i]);
        for (int i = 0; i < 7; ++i)
            cells[58 + i] = static_cast<std::uint8_t>(kFrom58[i]);
        for (int i = 0; i < 6; ++i)
            cells[91 + i] = static_cast<std::uint8_t>(kFrom91[i]);
        for (int i = 0; i < 4; ++i)
            cells[123 + i] = static_cast<std::uint8_t>(kFrom123[i]);
    }
};
// Built at compile time, where an index outside the table would stop the build.
constexpr cNameCells kNameCells;
constexpr const std::uint8_t (&RankingNameCellTable)[127] = kNameCells.cells;

} // namespace

int NameCell(char c)
{
    // Through unsigned char a byte such as 0xE9 becomes 233 and takes the fallback cell; as a
    // signed char it could index below the table.
    const int code = static_cast<unsigned char>(c);
    return code < static_cast<int>(sizeof RankingNameCellTable) ? RankingNameCellTable[code] : kOtherCell;
}

void SetName(cHudWork* row, const char* text)
{
    if (row == nullptr)
        return;
    // A shorter name thus leaves nothing of a longer one behind, and a null text blanks the name.
    for (int i = 0; i < kNameParts; ++i)
        row->SetPartVisible(kNameFirstPart + i, 0, 1);
    for (int i = 0; text != nullptr && text[i] != '\0' && text[i] != '\n'; ++i) {
        row->SetPartCell(kNameFirstPart + i, NameCell(text[i]), 1, 0);
        row->SetPartVisible(kNameFirstPart + i, 1, 1);
    }
}

void SetScore(cHudWork* row, int value)
{
    if (row == nullptr)
        return;
    for (int i = 0; i < kScoreDigits; ++i)
        row->SetPartVisible(kScoreFirstPart + i, 0, 1);
    unsigned v = static_cast<unsigned>(value < 0 ? 0 : value);
    int digits = 1;
    // The count stops at six, so 1234567 shows its low digits, 234567.
    for (unsigned rest = v / 10; rest != 0 && digits < kScoreDigits; rest /= 10)
        ++digits;
    // The ones digit in the highest part used.
    for (int i = 0; i < digits; ++i, v /= 10) {
        // For 305 part 10 gets 5, part 9 gets 0 and part 8 gets 3: the number always starts at
        // part 8.
        const int part = kScoreFirstPart + digits - 1 - i;
        row->SetPartCell(part, static_cast<int>(v % 10), 1, 0);
        row->SetPartVisible(part, 1, 1);
    }
}

void SetTime(cHudWork* row, int frames)
{
    if (row == nullptr)
        return;
    // Sixty frames make a second. 5430 frames give 0 hours, 1 minute, 30 seconds and, from the 30
    // frames left, 50 hundredths.
    const int t = frames < 0 ? 0 : frames;
    ShowPair(row, kHourParts, t / 216000);
    ShowPair(row, kMinuteParts, (t / 3600) % 60);
    ShowPair(row, kSecondParts, (t / 60) % 60);
    ShowPair(row, kHundredthParts, (t % 60) * 100 / 60);
    row->SetPartVisible(kTimeMark, 1, 1);
    for (int part = 14; part <= 21; ++part)
        row->SetPartVisible(part, 1, 1);
}

void SetValue(cHudWork* row, int value)
{
    if (row != nullptr)
        row->ShowNumber(static_cast<unsigned>(value < 0 ? 0 : value), 1, kValueParts, 5);
}

} // namespace RankingRow
