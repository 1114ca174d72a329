/*
 * Turns the up and down menu triggers into a two-way choice and, on a frame that changes it, moves
 * the marker to the chosen item's base position, restarts its animation and copies that item's
 * cell.
 */
#include "ui/element/cHudRowSelector.h"

#include "ui/element/HudMenuInput.h"

int cHudRowSelector::Start()
{
    PlayAll(kStop);
    PlayAll(kPlay);
    choice = 0;
    return 1;
}

void cHudRowSelector::Update()
{
    GetPartPosition(kUpperPart);
    GetPartPosition(kLowerPart);
    const int before = choice;
    if ((HudMenuTriggerAlt & (HudMenuInput::kUp | HudMenuInput::kUpRepeat)) != 0)
        choice = 1;
    // Tested after up, so down wins when both arrive in one frame.
    if ((HudMenuTriggerAlt & (HudMenuInput::kDown | HudMenuInput::kDownRepeat)) != 0)
        choice = 0;
    if (choice == before)
        return;
    const int part = choice == 1 ? kUpperPart : kLowerPart;
    SetPartPosition(kMarkerPart, GetPartBasePosition(part));
    PlayPart(kMarkerPart, kStop, 1);
    PlayPart(kMarkerPart, kPlay, 1);
    SetPartCell(kCellPart, GetPartCell(part), 1, 0);
}
