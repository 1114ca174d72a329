/*
 * Makes and deletes gauges on the heap while an atomic counts those alive, so each Create needs
 * its own Destroy.
 */
#include "ui/HudEnemyGauge.h"

#include <atomic>

namespace {

std::atomic<int> gLive{0};

} // namespace

HudEnemyGauge* HudEnemyGauge::Create()
{
    gLive.fetch_add(1);
    return new HudEnemyGauge;
}

void HudEnemyGauge::Destroy(HudEnemyGauge* gauge)
{
    if (gauge == nullptr)
        return;
    gLive.fetch_sub(1);
    delete gauge;
}

int HudEnemyGauge::LiveCount()
{
    return gLive.load();
}
