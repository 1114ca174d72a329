#include "ui/element/RankingRow.h"

#include "ui/element/cHudWork.h"

namespace RankingRow {

namespace {

constexpr int kHourParts[2] = {15, 14}, kMinuteParts[2] = {17, 16}, kSecondParts[2] = {19, 18},
              kHundredthParts[2] = {21, 20};
constexpr int kValueParts[5] = {26, 25, 24, 23, 22};
constexpr int kTimeMark = 102, kOtherCell = 62;

void ShowPair(cHudWork* row, const int (&parts)[2], int value)
{
    row->ShowNumber(static_cast<unsigned>(value < 0 ? 0 : value % 100), 1, parts, 2);
}

} // namespace

int NameCell(char c)
{
    // The punctuation rows of the name pattern, by code from 33, 58, 91, 123.
    static constexpr int kFrom33[] = {70, 71, 72, 73, 75, 81, 74, 76, 77, 79, 83, 78, 80, 82, 86};
    static constexpr int kFrom58[] = {84, 85, 87, 88, 89, 90, 91};
    static constexpr int kFrom91[] = {92, 93, 94, 95, 96, 97};
    static constexpr int kFrom123[] = {98, 99, 100, 101};
    const int code = static_cast<unsigned char>(c);
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return 10 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 36 + (c - 'a');
    if (code >= 33 && code <= 47)
        return kFrom33[code - 33];
    if (code >= 58 && code <= 64)
        return kFrom58[code - 58];
    if (code >= 91 && code <= 96)
        return kFrom91[code - 91];
    if (code >= 123 && code <= 126)
        return kFrom123[code - 123];
    return kOtherCell;
}

void SetName(cHudWork* row, const char* text)
{
    if (row == nullptr)
        return;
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
    for (unsigned rest = v / 10; rest != 0 && digits < kScoreDigits; rest /= 10)
        ++digits;
    // The ones digit in the highest part used.
    for (int i = 0; i < digits; ++i, v /= 10) {
        const int part = kScoreFirstPart + digits - 1 - i;
        row->SetPartCell(part, static_cast<int>(v % 10), 1, 0);
        row->SetPartVisible(part, 1, 1);
    }
}

void SetTime(cHudWork* row, int frames)
{
    if (row == nullptr)
        return;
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
