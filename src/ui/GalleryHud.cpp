#include "ui/GalleryHud.h"

#include "ui/hud/HudFacadeRows.h"
#include "ui/hud/cHudBonusGameDisplay.h"
#include "ui/hud/cHudBonusGameShop.h"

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

// The bonus shop's exchange panel, when the HUD made one: its rows and
// selection stand for the prize list's.
bool ShopPanelShown()
{
    return gPrizes.open && HudBonusGameShop().GetPanel() != nullptr;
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
    HudBonusSetAmmo(shots);
}

// The game's score; while the prize list is open also the shop's points.
void SetPoints(int points)
{
    gState.points = points;
    HudBonusSetScore(points);
    if (gPrizes.open)
        HudShopSetPoints(points);
}

void SetCrosshair(float x, float y)
{
    gState.crosshair[0] = x;
    gState.crosshair[1] = y;
    HudBonusSetCrosshair(x, y);
}

void ShowBonusMarker(const D3DXVECTOR4& at)
{
    ++gState.bonusMarkers;
    gState.bonusAt = at;
    HudBonusHitA(at);
}

void ShowSpecialMarker(const D3DXVECTOR4& at)
{
    ++gState.specialMarkers;
    gState.specialAt = at;
    HudBonusHitB(at);
}

// A hit marker, posted every frame it shows; the counter is its age, past
// 10 it rises and fades.
void AddScorePopup(int points, const D3DXVECTOR4& at, float alpha, int counter)
{
    ++gState.popups;
    HudBonusAddHitMarker(points, at, alpha, static_cast<float>(counter));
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
    HudBonusGameEnd(points);
}

int IsResultPlaying()
{
    if (!gState.resultOpen)
        return 0;
    return gState.resultPlaying || HudBonusResultPlaying() != 0 ? 1 : 0;
}

// The tutorial is the display's message panel: done once its text has run
// (at once without a panel), unless a test holds it.
void OpenTutorial()
{
    gState.tutorialOpen = true;
    ++gState.tutorialOpens;
    HudBonusOpenMessage();
}

int IsTutorialDone()
{
    if (gState.tutorialHeld)
        return 0;
    return HudBonusGameDisplay().GetMessage() == nullptr || HudBonusMessageFinished() != 0 ? 1 : 0;
}

void CloseTutorial()
{
    gState.tutorialOpen = false;
    HudBonusMessagePlayOut();
}

// The tally's pairs: the points at the total's rate, the shots at the
// progress's.
void ShowTally(int points, int shots, int total, float progress)
{
    gState.tallyShown = true;
    gState.tallyPoints = points;
    gState.tallyShots = shots;
    gState.tallyProgress = progress;
    HudBonusShowTally(points, shots, static_cast<float>(total), progress);
}

void CloseTally()
{
    gState.tallyShown = false;
    HudBonusCloseTally();
}

// The crosshair group fades out (at the display's own rate).
void FadeOutMain(float rate)
{
    gState.mainFadeRate = rate;
    HudBonusCrosshairFadeOut();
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

// The list is the bonus shop, which opens its panel at its next frame.
void OpenPrizeList()
{
    gPrizes.open = true;
    gPrizes.cursorOn = true;
    gPrizes.cursor = 0;
    HudShopSetPoints(gState.points);
}

void ClosePrizeList()
{
    gPrizes.open = false;
    for (cDialog& d : gPrizes.dialogs)
        d = cDialog{};
    HudShopClose();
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
    if (ShopPanelShown())
        return HudShopSelectedPrice();
    const cPrizeRow* row = Selected();
    return row != nullptr ? row->cost : 0;
}

int SelectedPrizeItem()
{
    if (ShopPanelShown())
        return HudShopSelectedItem();
    const cPrizeRow* row = Selected();
    return row != nullptr ? row->item : kDefaultPrizeItem;
}

// The flow's block query decides (a greyed row stays choosable).
int SelectedPrizeBlocked()
{
    if (!gPrizes.open || gPrizes.blocked == nullptr)
        return 0;
    if (ShopPanelShown())
        return gPrizes.blocked(HudShopSelectedItem()) != 0 ? 1 : 0;
    const cPrizeRow* row = Selected();
    return row != nullptr && gPrizes.blocked(row->item) != 0 ? 1 : 0;
}

// The confirm dialog is the shop's confirm state.
void OpenDialog(int dialog)
{
    if (cDialog* d = DialogOf(dialog))
        d->Open();
    if (dialog == kConfirmDialog)
        HudShopSetConfirm(1);
}

void CloseDialog(int dialog)
{
    if (cDialog* d = DialogOf(dialog))
        *d = cDialog{};
    if (dialog == kConfirmDialog)
        HudShopSetConfirm(0);
}

int IsDialogOpen(int dialog)
{
    const cDialog* d = DialogOf(dialog);
    return d != nullptr && d->open ? 1 : 0;
}

// The flow asks once a frame: an open confirm dialog with the shop in its
// confirm state takes the shop's input first.
int DialogAnswer(int dialog)
{
    cDialog* d = DialogOf(dialog);
    if (d == nullptr)
        return kUnanswered;
    if (dialog == kConfirmDialog && d->open && d->answer == kUnanswered && HudBonusGameShop().IsConfirm() != 0) {
        HudShopConfirmInput();
        if (HudShopDecideChosen() != 0)
            d->answer = kYes;
        else if (HudShopCancelChosen() != 0)
            d->answer = kNo;
    }
    return d->answer;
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
