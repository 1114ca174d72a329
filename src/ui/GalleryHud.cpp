#include "ui/GalleryHud.h"

#include <iterator>

namespace GalleryHud {

namespace {

cState gState;

// Until the gallery's own data exists: the two bonus prizes and the
// default item.
constexpr cPrizeRow kBuiltInPrizes[] = {
    {80, "Bonus A", 30},
    {81, "Bonus B", 50},
    {kDefaultPrizeItem, "Item", 10},
};

struct cDialog {
    bool open = false;
    int answer = kUnanswered;
    void Open() { *this = {true, kUnanswered}; }
    void Answer(int a)
    {
        if (open)
            answer = a == kYes || a == kNo ? a : kUnanswered;
    }
};

struct cPrizes {
    const cPrizeRow* rows = kBuiltInPrizes;
    int count = static_cast<int>(std::size(kBuiltInPrizes));
    PrizeBlockQuery blocked = nullptr;
    bool open = false;
    bool cursorOn = false;
    int cursor = 0;
    cDialog dialogs[kDialogs];
    int suspended = 0;
};
cPrizes gPrizes;

cDialog* DialogOf(int dialog)
{
    return dialog >= 0 && dialog < kDialogs ? &gPrizes.dialogs[dialog] : nullptr;
}

const cPrizeRow* Selected()
{
    return gPrizes.open ? PrizeRow(gPrizes.cursor) : nullptr;
}

} // namespace

cState& State()
{
    return gState;
}

void Reset()
{
    gState = cState{};
    const cPrizeRow* rows = gPrizes.rows;
    const int count = gPrizes.count;
    const PrizeBlockQuery blocked = gPrizes.blocked;
    gPrizes = cPrizes{};
    gPrizes.rows = rows;
    gPrizes.count = count;
    gPrizes.blocked = blocked;
}

void SetShots(int shots)
{
    gState.shots = shots;
}

void SetPoints(int points)
{
    gState.points = points;
}

void SetCrosshair(float x, float y)
{
    gState.crosshair[0] = x;
    gState.crosshair[1] = y;
}

void ShowBonusMarker(const D3DXVECTOR4& at)
{
    ++gState.bonusMarkers;
    gState.bonusAt = at;
}

void ShowSpecialMarker(const D3DXVECTOR4& at)
{
    ++gState.specialMarkers;
    gState.specialAt = at;
}

void AddScorePopup(int points, int target, float alpha, int counter)
{
    static_cast<void>(points);
    static_cast<void>(target);
    static_cast<void>(alpha);
    static_cast<void>(counter);
    ++gState.popups;
}

void SetAimMarker(int on)
{
    gState.aimMarker = on;
}

int IsIntroPlaying()
{
    return gState.introPlaying ? 1 : 0;
}

float IntroFrame()
{
    return gState.introFrame;
}

void OpenResult(int points)
{
    gState.resultOpen = true;
    gState.resultPoints = points;
}

int IsResultPlaying()
{
    return gState.resultOpen && gState.resultPlaying ? 1 : 0;
}

void OpenTutorial()
{
    gState.tutorialOpen = true;
    ++gState.tutorialOpens;
}

int IsTutorialDone()
{
    return gState.tutorialHeld ? 0 : 1;
}

void CloseTutorial()
{
    gState.tutorialOpen = false;
}

void ShowTally(int points, int shots, int total, float progress)
{
    static_cast<void>(total);
    gState.tallyShown = true;
    gState.tallyPoints = points;
    gState.tallyShots = shots;
    gState.tallyProgress = progress;
}

void CloseTally()
{
    gState.tallyShown = false;
}

void FadeOutMain(float rate)
{
    gState.mainFadeRate = rate;
}

void CloseCounter()
{
    gState.counterOpen = false;
}

// ---- the prize list

void SetPrizeTable(const cPrizeRow* rows, int count)
{
    const bool builtIn = rows == nullptr || count <= 0;
    gPrizes.rows = builtIn ? kBuiltInPrizes : rows;
    gPrizes.count = builtIn ? static_cast<int>(std::size(kBuiltInPrizes)) : count;
    gPrizes.cursor = 0;
}

int PrizeCount()
{
    return gPrizes.count;
}

const cPrizeRow* PrizeRow(int i)
{
    return i >= 0 && i < gPrizes.count ? &gPrizes.rows[i] : nullptr;
}

void SetPrizeBlockQuery(PrizeBlockQuery query)
{
    gPrizes.blocked = query;
}

void OpenPrizeList()
{
    gPrizes.open = true;
    gPrizes.cursorOn = true;
    gPrizes.cursor = 0;
}

void ClosePrizeList()
{
    gPrizes.open = false;
    for (cDialog& d : gPrizes.dialogs)
        d = cDialog{};
}

int IsPrizeListOpen()
{
    return gPrizes.open ? 1 : 0;
}

void MovePrizeCursor(int rows)
{
    if (!gPrizes.open || !gPrizes.cursorOn)
        return;
    const int r = (gPrizes.cursor + rows) % gPrizes.count;
    gPrizes.cursor = r < 0 ? r + gPrizes.count : r;
}

int PrizeCursor()
{
    return gPrizes.cursor;
}

void SetPrizeCursorEnabled(int on)
{
    gPrizes.cursorOn = on != 0;
}

int IsPrizeCursorEnabled()
{
    return gPrizes.open && gPrizes.cursorOn ? 1 : 0;
}

int SelectedPrizeCost()
{
    const cPrizeRow* row = Selected();
    return row != nullptr ? row->cost : 0;
}

int SelectedPrizeItem()
{
    const cPrizeRow* row = Selected();
    return row != nullptr ? row->item : kDefaultPrizeItem;
}

int SelectedPrizeBlocked()
{
    const cPrizeRow* row = Selected();
    return row != nullptr && gPrizes.blocked != nullptr && gPrizes.blocked(row->item) != 0 ? 1 : 0;
}

void OpenDialog(int dialog)
{
    if (cDialog* d = DialogOf(dialog))
        d->Open();
}

void CloseDialog(int dialog)
{
    if (cDialog* d = DialogOf(dialog))
        *d = cDialog{};
}

int IsDialogOpen(int dialog)
{
    const cDialog* d = DialogOf(dialog);
    return d != nullptr && d->open ? 1 : 0;
}

int DialogAnswer(int dialog)
{
    const cDialog* d = DialogOf(dialog);
    return d != nullptr ? d->answer : kUnanswered;
}

void AnswerDialog(int dialog, int answer)
{
    if (cDialog* d = DialogOf(dialog))
        d->Answer(answer);
}

void SetSuspended(int on)
{
    gPrizes.suspended = on != 0 ? 1 : 0;
}

int IsSuspended()
{
    return gPrizes.suspended;
}

} // namespace GalleryHud
