/*
 * Writes numbers into runs of digit parts on a HUD element. The two public run calls differ only
 * in the step between part numbers and share one helper, which limits the digit count and the
 * value and hands the element a part list with the units first. The clock is four such runs of two
 * digits.
 */
#include "ui/screen/ChapterScreenParts.h"

#include "ui/element/cHudWork.h"

#include <algorithm>

namespace {
constexpr int kPartsRunMax = 9;
// Chapters 1..19 (the record's 0..19, chapter 0 showing as 1).
constexpr int kPartsLastChapterCell = 18;

void ShowRunStep(cHudWork* work, std::uint32_t value, int unitsPart, int count, int keepZeros, int step)
{
    if (work == nullptr || count <= 0)
        return;
    // Nine is the size of the part array and also the longest run whose cap, 999999999, fits in 32
    // bits.
    count = std::min(count, kPartsRunMax);
    int parts[kPartsRunMax];
    for (int i = 0; i < count; ++i)
        parts[i] = unitsPart + step * i;
    // Too large a value shows all nines instead of losing its top digits: 1234 in three parts
    // shows 999, not 234.
    value = std::min(value, ChapterScreenParts::RunCap(count));
    if (keepZeros != 0) {
        for (int i = 0; i < count; ++i)
            work->SetPartVisible(parts[i], 1, 0);
        work->ShowNumber(value, 1, parts, count);
        return;
    }
    work->ShowNumber(value, 0, parts, count);
}
} // namespace

namespace ChapterScreenParts {

int ChapterCell(int chapter)
{
    return std::clamp(chapter, 1, kPartsLastChapterCell + 1) - 1;
}

std::uint32_t RunCap(int count)
{
    std::uint32_t cap = 0;
    for (int i = 0; i < std::min(count, kPartsRunMax); ++i)
        cap = cap * 10 + 9;
    return cap;
}

void ShowRun(cHudWork* work, std::uint32_t value, int unitsPart, int count, int keepZeros)
{
    ShowRunStep(work, value, unitsPart, count, keepZeros, 1);
}

void ShowRunDown(cHudWork* work, std::uint32_t value, int unitsPart, int count, int keepZeros)
{
    ShowRunStep(work, value, unitsPart, count, keepZeros, -1);
}

void ShowClock(cHudWork* work, int hours, int minutes, int seconds, int hundredths)
{
    const int values[4] = {hours, minutes, seconds, hundredths};
    // The units parts are 141, 143, 145 and 147, each with its tens one below. Clamping comes
    // before the cast because a negative value would turn into a huge unsigned one and show 99
    // instead of 00.
    for (int i = 0; i < 4; ++i)
        ShowRunDown(work, static_cast<std::uint32_t>(std::clamp(values[i], 0, 99)), 141 + 2 * i, 2, 1);
}

} // namespace ChapterScreenParts
