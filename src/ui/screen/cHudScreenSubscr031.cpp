/*
 * Runs a two-option prompt: up or down switches the option and redraws it, and deciding on an
 * enabled one starts the cursor flash. From then on input is ignored and UpdateChoice answers 1
 * once the flash is over.
 */
#include "ui/screen/cHudScreenSubscr031.h"

#include "ui/element/HudCursorPool.h"
#include "ui/element/cHudWork.h"

void cHudScreenSubscr031::OnStart()
{
    enabled_[0] = enabled_[1] = 1;
    cursor_ = confirming_ = 0;
}

void cHudScreenSubscr031::OnTrackStart(int track)
{
    if (track == kChoiceTrack)
        ShowChoice();
}

void cHudScreenSubscr031::ShowChoice()
{
    cHudWork* work = GetTrackWork(kChoiceTrack);
    if (work == nullptr)
        return;
    // With cursor_ 1, part 200 plays in reverse, part 201 plays forward and the cursor goes to
    // part 36.
    for (int i = 0; i < kOptions; ++i)
        work->PlayPart(kFirstOptionPart + i, i == cursor_ ? cHudWork::kPlay : cHudWork::kPlayReverse, 1);
    HudMoveCursor(work, kFirstCursorPart + cursor_, -1, kCursorSlot, 0);
}

void cHudScreenSubscr031::Disable(int index)
{
    if (index >= 0 && index < kOptions)
        enabled_[index] = 0;
}

int cHudScreenSubscr031::UpdateChoice()
{
    if (confirming_ != 0)
        return HudIsCursorFlashing(kCursorSlot) == 0 ? 1 : 0;
    if (IsUpRepeat(1) != 0 || IsDownRepeat(1) != 0) {
        // With two options, up and down are the same step.
        cursor_ = (cursor_ + 1) % kOptions;
        PlaySe(kMoveCue);
        ShowChoice();
        return 0;
    }
    if (IsDecidePressed() == 0 || enabled_[cursor_] == 0)
        return 0;
    PlaySe(kConfirmCue);
    HudFlashCursor(kCursorSlot);
    confirming_ = 1;
    // Asked again at once, so a cursor that is not flashing confirms in this call.
    return HudIsCursorFlashing(kCursorSlot) == 0 ? 1 : 0;
}
