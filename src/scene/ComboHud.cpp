/*
 * Relays the combo scoring's display calls to the function pointers in one shared record. Each
 * pointer is tested before its call, so scoring also runs with no display attached. The payout
 * step is the one relayed call whose answer steers the scoring.
 */
#include "scene/ComboHud.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cComboHudCalls gComboHudCalls;

} // namespace

cComboHudCalls& ComboHudCalls()
{
    return gComboHudCalls;
}

// The new id is just handed back; the display first hears of it through addEntry.
int ComboHud::OpenSlot(int previousId, int newId)
{
    if (previousId >= 0)
        DismissSlot(previousId);
    return newId;
}

void ComboHud::DismissSlot(int id)
{
    if (id >= 0 && gComboHudCalls.finishEntry != nullptr)
        gComboHudCalls.finishEntry(id);
}

// The last argument marks the group: 0 chain, 1 stack.
void ComboHud::UpdateChainSlot(int category, int id, int count, int points, int slow, const void*)
{
    if (gComboHudCalls.addEntry != nullptr)
        gComboHudCalls.addEntry(category, id, count, points, slow, 0);
}

void ComboHud::UpdateStackSlot(int category, int id, int count, int points, int slow, const void*)
{
    if (gComboHudCalls.addEntry != nullptr)
        gComboHudCalls.addEntry(category, id, count, points, slow, 1);
}

void ComboHud::Multiplier(int points, float total, float, float one)
{
    if (gComboHudCalls.setPoints != nullptr)
        gComboHudCalls.setPoints(points < 0 ? -1 : points, total, one);
}

void ComboHud::BonusShown(int amount)
{
    if (gComboHudCalls.setPendingPoints != nullptr)
        gComboHudCalls.setPendingPoints(amount > 0 ? amount : 0);
}

// Phases count from 1 and tally frames from 0, so phase 1 asks for frame 0.
int ComboHud::BonusPayoutStep(int framesElapsed)
{
    return gComboHudCalls.requestTally != nullptr ? gComboHudCalls.requestTally(framesElapsed > 0 ? framesElapsed - 1 : 0)
                                                  : -1;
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
    if (gComboHudCalls.endTally != nullptr)
        gComboHudCalls.endTally();
}
