#include "ui/ComboHud.h"

namespace {
ComboHud::cStats gStats;
int gPendingPayout = 0;
} // namespace

ComboHud::cStats& ComboHud::Stats()
{
    return gStats;
}

void ComboHud::ResetStats()
{
    gStats = cStats{};
    gPendingPayout = 0;
}

int ComboHud::OpenSlot(int previousId, int newId)
{
    if (previousId >= 0)
        DismissSlot(previousId);
    ++gStats.opened;
    return newId;
}

void ComboHud::DismissSlot(int id)
{
    if (id >= 0)
        ++gStats.dismissed;
}

void ComboHud::UpdateChainSlot(int category, int id, int count, int points, int slow, const void* target)
{
    static_cast<void>(id);
    static_cast<void>(slow);
    ++gStats.chainUpdates;
    gStats.lastCategory = category;
    gStats.lastCount = count;
    gStats.lastPoints = points;
    gStats.lastTarget = target;
}

void ComboHud::UpdateStackSlot(int category, int id, int count, int points, int slow, const void* target)
{
    static_cast<void>(id);
    static_cast<void>(slow);
    ++gStats.stackUpdates;
    gStats.lastCategory = category;
    gStats.lastCount = count;
    gStats.lastPoints = points;
    gStats.lastTarget = target;
}

void ComboHud::Multiplier(int points, float total, float current, float one)
{
    static_cast<void>(current);
    static_cast<void>(one);
    if (points < 0) {
        ++gStats.multiplierCleared;
        return;
    }
    ++gStats.multiplierCalls;
    gStats.lastTotalMultiplier = total;
}

void ComboHud::BonusShown(int amount)
{
    ++gStats.bonusShown;
    gPendingPayout = amount > 0 ? amount : 0;
}

int ComboHud::BonusPayoutStep(int framesElapsed)
{
    static_cast<void>(framesElapsed);
    if (gPendingPayout <= 0)
        return -1;
    const int amount = gPendingPayout;
    gPendingPayout = 0;
    return amount;
}

void ComboHud::BonusIdle()
{
    ++gStats.bonusIdles;
}

void ComboHud::SlowIndicator(int on)
{
    gStats.slowIndicator = on;
}

int ComboHud::IsPaused()
{
    return gStats.paused;
}

void ComboHud::ScoreHandOver(int score)
{
    ++gStats.scoreHandOvers;
    gStats.lastScore = score;
}

void ComboHud::Close()
{
    ++gStats.closes;
}
