/*
 * Turns the battle grading's verse record and bonus into the figures and score the result screen
 * takes, and opens that screen. VerseHud gets the open, close and is-open functions as one set of
 * hooks.
 */
#include "app/ResultScreenHooks.h"

#include "scene/BattleResults.h"
#include "scene/VerseHud.h"
#include "ui/screen/ResultScreenFacade.h"

namespace {

void OpenResultTally(const VerseRecord& tally, const VerseBonus& bonus, int verse, int shortForm)
{
    cHudScreenResult300::cFigures figures{};
    // Grade slots go by index: rank, then time, combo and damage, each narrowed to eight bits.
    figures.grades[0] = static_cast<std::int8_t>(tally.rank);
    figures.grades[1] = static_cast<std::int8_t>(tally.timeGrade);
    figures.grades[2] = static_cast<std::int8_t>(tally.comboGrade);
    figures.grades[3] = static_cast<std::int8_t>(tally.damageGrade);
    figures.time = tally.time;
    figures.combo = tally.combo;
    figures.damage = tally.damage;
    figures.fifth = static_cast<std::int32_t>(tally.flags);
    const cHudScreenResult300::cScore score{bonus.rankBonus, bonus.verseBonus, static_cast<std::int32_t>(bonus.flags)};
    UiOpenResultScreen(figures, score, verse, shortForm);
}

int IsResultTallyOpen()
{
    // Any nonzero screen state counts as open and is folded to 1.
    return UiGetResultScreenState() != 0 ? 1 : 0;
}

} // namespace

void InstallResultScreenHooks()
{
    VerseHud::cResultHooks hooks;
    hooks.open = OpenResultTally;
    hooks.close = UiCloseResultScreen;
    hooks.isOpen = IsResultTallyOpen;
    VerseHud::InstallResultHooks(hooks);
}
