/*
 * Switches between two effects started under one key, and keeps an atomic flag of the last
 * request; the flag does not follow an effect that ends by itself.
 */
#include "scene/CoreScreenEffect.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "state/TimeScale.h"

#include <atomic>

namespace {

std::atomic<int> gPairShown{0};

void StartPairEffect(int effect)
{
    // Kill before the call: the new effect takes the same key.
    EspManager::KillByKey(CoreScreenEffect::kKey, nullptr, 0);
    EspManager::CallEffect(nullptr, EspManager::kCoreOwner, effect, &GlobalTimeScaleHandles[0], nullptr, nullptr,
                           nullptr, CoreScreenEffect::kKey, nullptr, 0);
}

} // namespace

namespace CoreScreenEffect {

void Show()
{
    StartPairEffect(kShowEffect);
    gPairShown = 1;
}

void Hide()
{
    StartPairEffect(kHideEffect);
    gPairShown = 0;
}

void Kill()
{
    EspManager::KillByKey(kKey, nullptr, 0);
    gPairShown = 0;
}

int IsShown()
{
    return gPairShown.load();
}

} // namespace CoreScreenEffect
