#include "gimmick/gm05/R520Hooks.h"

#include <atomic>

namespace {

std::atomic<R520Hooks::CountDeathHook> gCountDeath{nullptr};

} // namespace

void R520Hooks::SetCountDeath(CountDeathHook hook)
{
    gCountDeath.store(hook, std::memory_order_release);
}

void R520Hooks::CountDeath()
{
    if (CountDeathHook hook = gCountDeath.load(std::memory_order_acquire))
        hook();
}

void R520Hooks::ClearAll()
{
    SetCountDeath(nullptr);
}
