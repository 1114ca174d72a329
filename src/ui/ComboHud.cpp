/*
 * Passes combo scoring's calls on to the HUD's combo display. Slot, point and bonus calls are
 * dropped while the HUD is disabled or its combo part is locked, but Close goes through
 * regardless. Chain and stack updates share AddEntry and differ in its last argument.
 */
#include "ui/ComboHud.h"

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudComboDisplay.h"

namespace {

bool ComboCallsIgnored()
{
    return HudIsDisabled() != 0 || HudIsComboLocked() != 0;
}

} // namespace

int ComboHud::OpenSlot(int previousId, int newId)
{
    if (previousId >= 0)
        DismissSlot(previousId);
    // No entry is made here; the update calls add it under this id.
    return newId;
}

void ComboHud::DismissSlot(int id)
{
    if (id >= 0 && !ComboCallsIgnored())
        HudComboDisplay().FinishEntry(id);
}

void ComboHud::UpdateChainSlot(int category, int id, int count, int points, int slow, const void*)
{
    if (!ComboCallsIgnored())
        HudComboDisplay().AddEntry(category, id, count, points, slow, 0, 0);
}

void ComboHud::UpdateStackSlot(int category, int id, int count, int points, int slow, const void*)
{
    if (!ComboCallsIgnored())
        HudComboDisplay().AddEntry(category, id, count, points, slow, 0, 1);
}

void ComboHud::Multiplier(int points, float total, float, float one)
{
    if (ComboCallsIgnored())
        return;
    if (points < 0)
        HudComboDisplay().ClearPoints();
    else
        HudComboDisplay().SetPoints(points, total, one);
}

void ComboHud::BonusShown(int amount)
{
    if (!ComboCallsIgnored())
        HudComboDisplay().SetPendingPoints(amount > 0 ? amount : 0);
}

int ComboHud::BonusPayoutStep(int framesElapsed)
{
    // Answering "done" while calls are ignored keeps the payout from waiting on the display.
    if (ComboCallsIgnored())
        return -1;
    // Turns a count from 1 into one from 0: 1 gives 0, 5 gives 4, and 0 or less stays 0.
    return HudComboDisplay().RequestTally(framesElapsed > 0 ? framesElapsed - 1 : 0);
}

void ComboHud::BonusIdle() {}

void ComboHud::SlowIndicator(int) {}

int ComboHud::IsPaused()
{
    return 0;
}

void ComboHud::ScoreHandOver(int) {}

void ComboHud::Close()
{
    HudComboDisplay().EndTally();
}
