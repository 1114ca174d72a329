#include "scene/ComboManager.h"

#include <atomic>

namespace {

std::atomic<int> gHits{0};
std::atomic<long long> gDamage{0};

} // namespace

void ComboManager::AddHit(int type, std::uint32_t timedStateWord, int damage)
{
    static_cast<void>(type);
    static_cast<void>(timedStateWord);
    gHits.fetch_add(1, std::memory_order_relaxed);
    gDamage.fetch_add(damage, std::memory_order_relaxed);
}

int ComboManager::HitCount()
{
    return gHits.load();
}

long long ComboManager::DamageSum()
{
    return gDamage.load();
}

void ComboManager::Reset()
{
    gHits.store(0);
    gDamage.store(0);
}
