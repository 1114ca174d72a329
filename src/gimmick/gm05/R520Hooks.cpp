/*
 * Passes r520 gimmick requests to whichever hooks the room has set, and answers whether room
 * effects may run. Hooks are stored with release, loaded with acquire and called through the
 * loaded copy, so clearing one during a call does not leave a null to call.
 */
#include "gimmick/gm05/R520Hooks.h"

#include "scene/SceneManager.h"

#include <atomic>

namespace {

std::atomic<R520Hooks::CountDeathHook> gCountDeath{nullptr};
std::atomic<R520Hooks::PostChangeHook> gPostChange{nullptr};
std::atomic<R520Hooks::ScriptFlagsHook> gScriptFlags{nullptr};

constexpr std::uint32_t kEffectsGated = 0x100000u, kEffectsOn = 0x40000u;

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

void R520Hooks::SetPostChange(PostChangeHook hook)
{
    gPostChange.store(hook, std::memory_order_release);
}

void R520Hooks::PostChange(const cRoomChange& change)
{
    if (PostChangeHook hook = gPostChange.load(std::memory_order_acquire))
        hook(change);
}

void R520Hooks::SetScriptFlags(ScriptFlagsHook hook)
{
    gScriptFlags.store(hook, std::memory_order_release);
}

std::uint32_t R520Hooks::ScriptFlags()
{
    if (ScriptFlagsHook hook = gScriptFlags.load(std::memory_order_acquire))
        return hook();
    return 0;
}

void R520Hooks::ClearAll()
{
    SetCountDeath(nullptr);
    SetPostChange(nullptr);
    SetScriptFlags(nullptr);
}

int RoomEffectsAllowed()
{
    if (SceneManager::GetRoomId() != R520Hooks::kRoom)
        return 1;
    if (gScriptFlags.load(std::memory_order_acquire) == nullptr)
        return 1;
    // Loads the hook again; if it was cleared since the test above, the flags read 0 and the
    // answer is still 1.
    const std::uint32_t flags = R520Hooks::ScriptFlags();
    if ((flags & kEffectsGated) == 0)
        return 1;
    // Flags 0x140000 give 1 and 0x100000 alone gives 0; 0x40000 alone has already returned 1
    // above.
    return (flags & kEffectsOn) != 0 ? 1 : 0;
}
