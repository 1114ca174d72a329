/*
 * Lets the player pick a difficulty from a vertical list while the game is paused. Start turns the
 * stored difficulty into an item, and Update moves the highlight until a decide or cancel sets the
 * result. From then on input is ignored, and the owner can read the result.
 */
#include "ui/element/cHudDifficultySelector.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/hud/HudCueLog.h"

namespace {
constexpr int kPauseWord = 2;
constexpr int kMaxDifficultyItem = cHudDifficultySelector::kItems - 1;
} // namespace

int cHudDifficultySelector::Start()
{
    if (cHudMenuWork::Start() == 0)
        return 0;
    const int d = gGameProgress.difficulty;
    // Items run opposite to difficulties: difficulty 1 starts on item 3. Values out of range are
    // clamped first, so 9 starts on item 0.
    item = kMaxDifficultyItem - (d < 0 ? 0 : (d > kMaxDifficultyItem ? kMaxDifficultyItem : d));
    result = kRunning;
    return 1;
}

void cHudDifficultySelector::OnOpen()
{
    // Remembered so that OnClose does not lift a pause that was already set before this opened.
    pausedBefore = GameFlags::Test(kPauseWord, HudPauseBit) ? 1 : 0;
    GameFlags::SetBits(kPauseWord, HudPauseBit);
    ShowItem();
}

void cHudDifficultySelector::OnClose()
{
    if (pausedBefore == 0)
        GameFlags::ClearBits(kPauseWord, HudPauseBit);
}

void cHudDifficultySelector::ShowItem()
{
    for (int i = 0; i < kItems; ++i) {
        const int part = kFirstItemPart - kPartStep * i;
        SetPartVisible(part + kHighlightA, i == item ? 1 : 0, 1);
        SetPartVisible(part + kHighlightB, i == item ? 1 : 0, 1);
    }
}

void cHudDifficultySelector::Update()
{
    cHudWork::Update();
    if (result != kRunning)
        return;
    const int before = item;
    if (IsUpMoved(1) != 0 && item > 0)
        --item;
    else if (IsDownMoved(1) != 0 && item < kMaxDifficultyItem)
        ++item;
    if (item != before) {
        HudPlayCue(this, kMoveCue);
        ShowItem();
    }
    if (IsDecideTriggered() != 0) {
        HudPlayCue(this, kDecideCue);
        result = kMaxDifficultyItem - item;
        cGameProgress::SetDifficulty(result);
    } else if (IsCancelTriggered() != 0) {
        HudPlayCue(this, kCancelCue);
        result = kCancelled;
    }
}
