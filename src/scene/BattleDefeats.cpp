/*
 * Counts defeat reports and keeps the latest object's bare pointer; the two atomics are updated
 * separately, the object before the count.
 */
#include "scene/BattleDefeats.h"

#include <atomic>

namespace {

std::atomic<int> gCount{0};
std::atomic<const cObj*> gLast{nullptr};

} // namespace

void ReportEnemyDefeat(const cObj* object)
{
    gLast.store(object);
    gCount.fetch_add(1);
}

int EnemyDefeatCount()
{
    return gCount.load();
}

const cObj* LastDefeatedEnemy()
{
    return gLast.load();
}

void ResetEnemyDefeats()
{
    gCount.store(0);
    gLast.store(nullptr);
}
