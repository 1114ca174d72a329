/*
 * Moves a difficulty value by left and right input, stores it in the progress record and redraws
 * the panel from it. Start reads the record before the first Update writes to it.
 */
#include "ui/menu/cTitleDifficultyPanel.h"

#include "state/GameProgress.h"

#include <algorithm>

int cTitleDifficultyPanel::Start()
{
    const int ok = cHudMenuWork::Start();
    marker = CreateChild(kMarkerId, kMarkerPriority);
    selected = std::clamp(static_cast<int>(gGameProgress.difficulty), 0, kMaxDifficulty);
    Show();
    return ok;
}

void cTitleDifficultyPanel::Update()
{
    cHudMenuWork::Update();
    const int before = selected;
    int value = selected;
    if (IsRightMoved(1) != 0)
        ++value;
    if (IsLeftMoved(1) != 0)
        --value;
    // At either end the clamp undoes the step, so no cue plays.
    selected = std::clamp(value, 0, kMaxDifficulty);
    cGameProgress::SetDifficulty(selected);
    Show();
    if (selected != before)
        PlaySe(kChangeCue);
}

void cTitleDifficultyPanel::Show()
{
    SetPartCell(kValuePart, selected, 1, 0);
    SetPartVisible(kLeftArrowPart, selected != 0 ? 1 : 0, 1);
    SetPartVisible(kRightArrowPart, selected != kMaxDifficulty ? 1 : 0, 1);
    // The marker part falls by 10 per step: difficulty 0 uses part 50 and difficulty 4 uses part
    // 10.
    if (marker != nullptr)
        ShowPartFromAll(kMarkerLinkPart, marker, 50 - 10 * selected, kPlay, 1, 1);
}

void cTitleDifficultyPanel::OnClose()
{
    HudCloseHeld(marker);
}
