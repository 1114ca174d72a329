#include "scene/CoreScreenEffect.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "scene/TimeScale.h"

#include <atomic>

namespace {

std::atomic<int> gShown{0};

void Start(int effect)
{
    EspManager::KillByKey(CoreScreenEffect::kKey, nullptr, 0);
    EspManager::CallEffect(nullptr, EspManager::kCoreOwner, effect, &GlobalTimeScaleHandles[0], nullptr, nullptr,
                           nullptr, CoreScreenEffect::kKey, nullptr, 0);
}

} // namespace

namespace CoreScreenEffect {

void Show()
{
    Start(kShowEffect);
    gShown = 1;
}

void Hide()
{
    Start(kHideEffect);
    gShown = 0;
}

void Kill()
{
    EspManager::KillByKey(kKey, nullptr, 0);
    gShown = 0;
}

int IsShown()
{
    return gShown.load();
}

} // namespace CoreScreenEffect
