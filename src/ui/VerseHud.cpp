/*
 * Records each call in one file-local set of counters, with the last arguments of some, and draws
 * nothing.
 */
#include "ui/VerseHud.h"

namespace {
VerseHud::cStats gStats;
} // namespace

VerseHud::cStats& VerseHud::Stats()
{
    // The reference is writable, and busy changes only through it or ResetStats; no event function
    // below touches it.
    return gStats;
}

void VerseHud::ResetStats()
{
    gStats = cStats{};
}

void VerseHud::StartNotice(int verse)
{
    ++gStats.notices;
    gStats.lastNotice = verse;
}

void VerseHud::GradedHook()
{
    ++gStats.graded;
}

void VerseHud::UngradedHook()
{
    ++gStats.ungraded;
}

void VerseHud::ResultScreen(const VerseRecord& tally, const VerseBonus& bonus, int verse, int shortForm)
{
    // Neither record is read; the casts only mark the parameters as unused.
    static_cast<void>(tally);
    static_cast<void>(bonus);
    ++gStats.results;
    gStats.lastResultVerse = verse;
    gStats.lastShortForm = shortForm;
}

void VerseHud::CloseResult()
{
    ++gStats.closes;
}

void VerseHud::BattleAbortHook()
{
    ++gStats.aborts;
}

int VerseHud::IsBusy()
{
    return gStats.busy;
}

void VerseHud::FinishElement(int id)
{
    ++gStats.finishElements;
    gStats.lastFinishElement = id;
}
