/*
 * Hands out palette textures from a fixed array and puts off the release of a returned one for
 * three Tick calls. Take and GiveBack change the state words under gLock, while Tick walks them
 * without it and acts on negative states alone. Startup has to run before Take or GiveBack has any
 * effect, and Tick has to keep running, or returned slots stay in their countdown.
 */
#include "model/cPaletteTexturePool.h"

#include "hw/thread/HwCriticalSection.h"

#include <atomic>

namespace cPaletteTexturePool {
namespace {

constexpr std::int32_t kFree = 0;
constexpr std::int32_t kTaken = 1;

cPaletteTexture gTextures[kSlots];
// Atomic: Tick steps the countdown without the lock while GiveBack starts
// new countdowns under it.
std::atomic<std::int32_t> gStates[kSlots];
HwCriticalSection gLock;
std::atomic<bool> gStarted{false};

void ReleaseAll()
{
    for (int i = 0; i < kSlots; ++i) {
        gStates[i].store(kFree, std::memory_order_relaxed);
        if (gTextures[i].IsCreated())
            gTextures[i].Release();
    }
}

} // namespace

int Startup()
{
    if (!gLock.IsInitialised())
        gLock.Init();
    HwLockGuard guard(gLock);
    ReleaseAll();
    gStarted.store(true, std::memory_order_release);
    return 1;
}

void Shutdown()
{
    if (gLock.IsInitialised()) {
        {
            // The inner scope lets go of the guard before Delete, which would otherwise destroy a
            // lock still held.
            HwLockGuard guard(gLock);
            gStarted.store(false, std::memory_order_release);
            ReleaseAll();
        }
        gLock.Delete();
        return;
    }
    ReleaseAll();
}

bool IsStarted()
{
    return gStarted.load(std::memory_order_acquire);
}

void Tick()
{
    for (int i = 0; i < kSlots; ++i) {
        std::int32_t s = gStates[i].load(std::memory_order_acquire);
        if (s >= 0)
            continue;
        if (s == -1) {
            // Released before the slot is free, so Take never hands out a
            // texture still being released.
            if (gTextures[i].IsCreated())
                gTextures[i].Release();
            gStates[i].store(kFree, std::memory_order_release);
        } else {
            // -3 becomes -2 on the first call, -1 on the second, and the third releases. If
            // ReleaseAll frees the slot after the load, the exchange fails and the free state
            // stands.
            gStates[i].compare_exchange_strong(s, s + 1, std::memory_order_acq_rel);
        }
    }
}

cPaletteTexture* Take()
{
    if (!IsStarted())
        return nullptr;
    HwLockGuard guard(gLock);
    for (int i = 0; i < kSlots; ++i) {
        if (gStates[i].load(std::memory_order_acquire) == kFree && !gTextures[i].IsCreated()) {
            gStates[i].store(kTaken, std::memory_order_release);
            return &gTextures[i];
        }
    }
    return nullptr;
}

int SlotOf(const cPaletteTexture* texture)
{
    if (texture < &gTextures[0] || texture >= &gTextures[kSlots])
        return -1;
    return static_cast<int>(texture - &gTextures[0]);
}

void GiveBack(cPaletteTexture* texture)
{
    const int i = SlotOf(texture);
    if (i < 0 || !IsStarted())
        return;
    HwLockGuard guard(gLock);
    // Anything but a taken slot is left alone, so giving a texture back twice doesn't restart its
    // countdown.
    if (gStates[i].load(std::memory_order_acquire) != kTaken)
        return;
    gStates[i].store(texture->IsCreated() ? kGivenBack : kFree, std::memory_order_release);
}

std::int32_t StateOf(int i)
{
    return i >= 0 && i < kSlots ? gStates[i].load(std::memory_order_acquire) : 0;
}

} // namespace cPaletteTexturePool
