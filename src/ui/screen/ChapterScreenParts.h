#pragma once
// Digit runs and clocks of the chapter screens: a value in count digit
// parts numbered up or down from its units part, capped at the digits the
// run has; a clock in its four digit pairs (141/140 hours .. 147/146
// hundredths, units first).

#include <cstdint>

class cHudWork;

namespace ChapterScreenParts {

struct cClock {
    int hours, minutes, seconds, hundredths;
};

// The chapter's cell on the chapter number parts: chapter - 1, within
// 0..18.
int ChapterCell(int chapter);
// The largest value count digits show.
std::uint32_t RunCap(int count);
// Parts units, units + 1, ...; keepZeros shows the leading zeros.
void ShowRun(cHudWork* work, std::uint32_t value, int unitsPart, int count, int keepZeros);
// Parts units, units - 1, ...
void ShowRunDown(cHudWork* work, std::uint32_t value, int unitsPart, int count, int keepZeros);
void ShowClock(cHudWork* work, int hours, int minutes, int seconds, int hundredths);
template <typename T>
void ShowClock(cHudWork* work, const T& c)
{
    ShowClock(work, c.hours, c.minutes, c.seconds, c.hundredths);
}

} // namespace ChapterScreenParts
