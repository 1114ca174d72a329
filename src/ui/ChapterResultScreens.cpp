/*
 * Forwards the results room's calls to the concrete screen classes: each function narrows the
 * generic screen pointer with a dynamic_cast and goes on only when the class matches. What the
 * room hands the result screen is also noted in one shared record, which Shown exposes and Reset
 * clears. SetResult reads the run's global progress as well, so that must still describe the
 * finished chapter when it is called.
 */
#include "ui/ChapterResultScreens.h"

#include "state/GameProgress.h"
#include "ui/screen/cHudScreen.h"
#include "ui/screen/cHudScreenResult010.h"
#include "ui/screen/cHudScreenResult900.h"
#include "ui/screen/cHudScreenResult910.h"
#include "ui/screen/cHudScreenResult990.h"
#include "ui/screen/cHudScreenSave100.h"

#include <cstring>

namespace ResultScreen {

namespace {
cShown gShown;

// A dynamic_cast of null gives null, so one test of the result covers both a missing screen and
// one of another class.
cHudScreenResult900* ResultOf(cHudScreen* screen)
{
    return dynamic_cast<cHudScreenResult900*>(screen);
}
} // namespace

const cShown& Shown()
{
    return gShown;
}

void SetChapter(cHudScreen* screen, int chapter)
{
    if (cHudScreenResult900* s = ResultOf(screen)) {
        gShown.chapter = chapter;
        s->SetChapter(chapter);
    }
}

void SetResult(cHudScreen* screen, const ChapterTally& result)
{
    if (cHudScreenResult900* s = ResultOf(screen)) {
        gShown.award = result.rank;
        s->SetTotals(result);
        ChapterBonus bonus{};
        // Copies the raw bonus record byte for byte, so the stored bytes must keep the layout and
        // at least the size of ChapterBonus.
        std::memcpy(&bonus, gGameProgress.chapterBonus, sizeof bonus);
        s->SetBonus({bonus.rankBonus, bonus.chapterBonus, bonus.noItemBonus, static_cast<std::int32_t>(bonus.flags)});
        // The count follows the progress state's chapter, not the one given to SetChapter; the two
        // have to agree.
        s->SetVerseCount(GetVerseCount(gGameProgress.difficulty, gGameProgress.chapter));
    }
}

void SetTotals(cHudScreen* screen, const std::uint8_t* totals)
{
    // The cast is only a gate here. The pointer is kept, not the data, so the totals must outlive
    // any reading of Shown.
    if (ResultOf(screen) != nullptr)
        gShown.totals = totals;
}

void SetRankInfo(cHudScreen* screen, const std::int8_t* info)
{
    if (ResultOf(screen) != nullptr)
        gShown.rankInfo = info;
}

void SetTrophy(cHudScreen* screen, int trophy)
{
    if (cHudScreenResult900* s = ResultOf(screen)) {
        gShown.trophy = trophy;
        // Negative values become 0 before the unsigned conversion: -1 reaches the screen as 0, not
        // 0xFFFFFFFF, while the shared record keeps -1.
        s->SetRewardObject(trophy > 0 ? static_cast<std::uint32_t>(trophy) : 0u);
    }
}

int IsFinished(cHudScreen* screen)
{
    cHudScreenResult900* s = ResultOf(screen);
    return s != nullptr ? s->IsFinished() : 1;
}

void Reset()
{
    gShown = cShown{};
}

} // namespace ResultScreen

namespace RecordUpdateScreen {

int IsFinished(cHudScreen* screen)
{
    auto* s = dynamic_cast<cHudScreenResult910*>(screen);
    return s != nullptr ? s->IsFinished() : 1;
}

int IsConfirmed(const cHudScreen* screen)
{
    const auto* s = dynamic_cast<const cHudScreenResult910*>(screen);
    // A missing screen answers 0 here although IsFinished answers 1 for it, so it never counts as
    // consent to replace the record.
    return s != nullptr && s->IsFinished() != 0 && s->IsChoiceFirst() != 0 ? 1 : 0;
}

} // namespace RecordUpdateScreen

namespace SaveMenuScreen {

int Update(cHudScreen* screen)
{
    auto* s = dynamic_cast<cHudScreenSave100*>(screen);
    return s != nullptr ? s->UpdateChoice() : 1;
}

int GetChoice(const cHudScreen* screen)
{
    const auto* s = dynamic_cast<const cHudScreenSave100*>(screen);
    // With no screen Update reports 1 yet this still gives -1, so a caller must handle -1 even
    // after the menu has ended.
    return s != nullptr && s->IsChosen() != 0 ? s->GetCursor() : -1;
}

} // namespace SaveMenuScreen

namespace Result990Screen {

int IsFinished(cHudScreen* screen)
{
    auto* s = dynamic_cast<cHudScreenResult990*>(screen);
    return s != nullptr ? s->IsExit() : 1;
}

} // namespace Result990Screen

namespace UnlockScreen {

void SetEnding(cHudScreen* screen)
{
    if (auto* s = dynamic_cast<cHudScreenResult010*>(screen))
        s->SetBgmVariant();
}

void SetSecondList(cHudScreen* screen)
{
    if (auto* s = dynamic_cast<cHudScreenResult010*>(screen))
        s->SetSecondList();
}

int Update(cHudScreen* screen)
{
    auto* s = dynamic_cast<cHudScreenResult010*>(screen);
    return s != nullptr ? s->UpdateNotices() : 1;
}

} // namespace UnlockScreen
