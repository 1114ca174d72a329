/*
 * Counts the HUD calls of battle grading in one shared record, then passes notices to the banner
 * and results to the installed hooks. Each hook is tested for null before it is called, so the
 * counting works with none installed. ResetStats clears the record but keeps the hooks.
 */
#include "scene/VerseHud.h"

#include "scene/SceneHudCalls.h"

namespace {
VerseHud::cStats gStats;
VerseHud::cResultHooks gResultHooks;
} // namespace

void VerseHud::InstallResultHooks(const cResultHooks& hooks)
{
    gResultHooks = hooks;
}

VerseHud::cStats& VerseHud::Stats()
{
    return gStats;
}

void VerseHud::ResetStats()
{
    gStats = cStats{};
}

// The verse's notice is the HUD's battle banner with the verse number.
void VerseHud::StartNotice(int verse)
{
    ++gStats.notices;
    gStats.lastNotice = verse;
    SceneHud::BattleBannerOpen(verse);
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
    ++gStats.results;
    gStats.lastResultVerse = verse;
    gStats.lastShortForm = shortForm;
    if (gResultHooks.open != nullptr)
        gResultHooks.open(tally, bonus, verse, shortForm);
}

void VerseHud::CloseResult()
{
    ++gStats.closes;
    if (gResultHooks.close != nullptr)
        gResultHooks.close();
}

void VerseHud::BattleAbortHook()
{
    ++gStats.aborts;
}

int VerseHud::IsBusy()
{
    // A nonzero busy value set through Stats() is returned without asking the hook; with 0 and no
    // hook the answer is 0.
    if (gStats.busy != 0)
        return gStats.busy;
    return gResultHooks.isOpen != nullptr ? gResultHooks.isOpen() : 0;
}

void VerseHud::FinishElement(int id)
{
    ++gStats.finishElements;
    gStats.lastFinishElement = id;
}
