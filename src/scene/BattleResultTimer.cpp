/*
 * Holds one atomic countdown; Step uses compare-exchange so that a Restart between its load and
 * its write is not lost, and it stops at zero.
 */
#include "scene/BattleResultTimer.h"

#include <atomic>

namespace {
std::atomic<int> gBattleResultFrames{0};
} // namespace

void BattleResultTimer::Restart()
{
    gBattleResultFrames.store(kFrames);
}

int BattleResultTimer::Frames()
{
    return gBattleResultFrames.load();
}

void BattleResultTimer::Step()
{
    int n = gBattleResultFrames.load();
    while (n > 0 && !gBattleResultFrames.compare_exchange_weak(n, n - 1)) {
    }
}

void BattleResultTimer::Reset()
{
    gBattleResultFrames.store(0);
}
