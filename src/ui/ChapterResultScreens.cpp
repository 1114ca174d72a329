#include "ui/ChapterResultScreens.h"

namespace {

int StepOrDoneResult(cUiStandIn* screen)
{
    return screen != nullptr ? screen->Step() : 1;
}

} // namespace

namespace ResultScreen {

namespace {
cShown gShown;
}

const cShown& Shown()
{
    return gShown;
}

void SetChapter(cUiStandIn* screen, int chapter)
{
    if (screen != nullptr)
        gShown.chapter = chapter;
}

void SetResult(cUiStandIn* screen, int award)
{
    if (screen != nullptr)
        gShown.award = award;
}

void SetTotals(cUiStandIn* screen, const std::uint8_t* totals)
{
    if (screen != nullptr)
        gShown.totals = totals;
}

void SetRankInfo(cUiStandIn* screen, const std::int8_t* info)
{
    if (screen != nullptr)
        gShown.rankInfo = info;
}

void SetTrophy(cUiStandIn* screen, int trophy)
{
    if (screen != nullptr)
        gShown.trophy = trophy;
}

int IsFinished(cUiStandIn* screen)
{
    return StepOrDoneResult(screen);
}

void Reset()
{
    gShown = cShown{};
}

} // namespace ResultScreen

namespace RecordUpdateScreen {

int IsFinished(cUiStandIn* screen)
{
    return StepOrDoneResult(screen);
}

int IsConfirmed(const cUiStandIn* screen)
{
    return screen != nullptr && screen->IsFinished() && !screen->IsCancelled() ? 1 : 0;
}

} // namespace RecordUpdateScreen

namespace SaveMenuScreen {

int Update(cUiStandIn* screen)
{
    return StepOrDoneResult(screen);
}

int GetChoice(const cUiStandIn* screen)
{
    return screen != nullptr ? screen->Result() : -1;
}

} // namespace SaveMenuScreen

namespace Result990Screen {

int IsFinished(cUiStandIn* screen)
{
    return StepOrDoneResult(screen);
}

} // namespace Result990Screen

namespace UnlockScreen {

void SetEnding(cUiStandIn* screen)
{
    if (screen != nullptr)
        screen->SetValue(1);
}

int Update(cUiStandIn* screen)
{
    return StepOrDoneResult(screen);
}

} // namespace UnlockScreen

namespace SaveDialog {

namespace {

struct cDialog {
    cUiStandIn* element = nullptr;
    bool cancelCleared = false;
};
cDialog gDialog;

} // namespace

int Open()
{
    gDialog.cancelCleared = false;
    if (gDialog.element == nullptr)
        gDialog.element = UiStandIn::Open(ResultIds::kSaveDialog, ResultIds::kPriority);
    return gDialog.element != nullptr ? 1 : 0;
}

void Close()
{
    UiStandIn::Close(gDialog.element);
    gDialog = cDialog{};
}

int Update()
{
    return StepOrDoneResult(gDialog.element);
}

int IsActive()
{
    return gDialog.element != nullptr && (gDialog.cancelCleared || !gDialog.element->IsCancelled()) ? 1 : 0;
}

int GetResult()
{
    const cUiStandIn* e = gDialog.element;
    return e != nullptr && e->IsFinished() && !e->IsCancelled() && e->Result() != 0 ? 1 : 0;
}

void ClearCancel()
{
    if (gDialog.element != nullptr)
        gDialog.cancelCleared = true;
}

int IsOpen()
{
    return gDialog.element != nullptr ? 1 : 0;
}

} // namespace SaveDialog
