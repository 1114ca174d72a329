/*
 * Hands out target textures for captured screen pictures and fills them from the frame. Acquire
 * and AcquireShared make textures, SetCapture switches a slot's copying on, CopyFrame does the
 * copies, and the release calls destroy the textures. A non-null texture is what marks a slot as
 * taken. The public calls hold gLock for their whole length, and Taken and Copy rely on it being
 * held.
 */
#include "scene/CaptureTexturePool.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/cTargetTexture.h"
#include "render/ScreenQuad.h"

#include <array>
#include <memory>
#include <mutex>

namespace CaptureTexturePool {

namespace {

struct cSlot {
    std::unique_ptr<cTargetTexture> texture;
    int capture = 0;
};

// The mutex is not recursive: public calls must not call one another, and a copy function must not
// call back into the pool.
std::mutex gLock;
std::array<cSlot, kSlots> gSlots;
std::unique_ptr<cTargetTexture> gShared;
int gSharedUses = 0;
CopyFunc gCopy = nullptr;

std::unique_ptr<cTargetTexture> MakeTarget(int w, int h)
{
    auto t = std::make_unique<cTargetTexture>();
    if (w <= 0 || h <= 0 || t->Create(w, h, 0, 0, 0, 0) == 0)
        return nullptr;
    return t;
}

bool Taken(int slot)
{
    // The range test comes before the indexing, so the -1 of a failed Acquire can be passed on and
    // simply counts as not taken.
    return slot >= 0 && slot < kSlots && gSlots[static_cast<std::size_t>(slot)].texture != nullptr;
}

int Copy(cTargetTexture* target)
{
    return gCopy != nullptr ? gCopy(target) : CopyScreenToTarget(target, 1);
}

} // namespace

int Acquire(int w, int h, Hw::cHeap* heap)
{
    static_cast<void>(heap);
    std::lock_guard<std::mutex> hold(gLock);
    for (int i = 0; i < kSlots; ++i) {
        cSlot& s = gSlots[static_cast<std::size_t>(i)];
        if (s.texture != nullptr)
            continue;
        s.texture = MakeTarget(w, h);
        if (s.texture == nullptr) {
            HwDebugPrint("[CaptureTexturePool] no %d x %d texture for slot %d\n", w, h, i);
            // The slot's texture is still null here, so the slot stays free; later slots are not
            // tried.
            return -1;
        }
        s.capture = 0;
        return i;
    }
    HwDebugPrint("[CaptureTexturePool] all %d slots taken\n", kSlots);
    return -1;
}

void Release(int slot)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (!Taken(slot))
        return;
    cSlot& s = gSlots[static_cast<std::size_t>(slot)];
    s.texture.reset();
    s.capture = 0;
}

int AcquireShared(Hw::cHeap* heap)
{
    static_cast<void>(heap);
    std::lock_guard<std::mutex> hold(gLock);
    if (gShared == nullptr) {
        gShared = MakeTarget(Hw::GetRenderWidth(), Hw::GetRenderHeight());
        if (gShared == nullptr) {
            HwDebugPrint("[CaptureTexturePool] no shared texture\n");
            return 0;
        }
    }
    // The use is counted only once the texture exists, so a failed call owes no ReleaseShared.
    ++gSharedUses;
    return 1;
}

void ReleaseShared()
{
    std::lock_guard<std::mutex> hold(gLock);
    if (gSharedUses <= 0)
        return;
    if (--gSharedUses == 0)
        gShared.reset();
}

const cTextureBank* GetTexture(int slot)
{
    std::lock_guard<std::mutex> hold(gLock);
    // The lock ends on return, so the caller must keep the slot for as long as it uses the
    // pointer.
    return Taken(slot) ? &gSlots[static_cast<std::size_t>(slot)].texture->View() : nullptr;
}

const cTextureBank* GetSharedTexture()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gShared != nullptr ? &gShared->View() : nullptr;
}

void SetCapture(int slot, int on)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (Taken(slot))
        gSlots[static_cast<std::size_t>(slot)].capture = on != 0 ? 1 : 0;
}

int GetCapture(int slot)
{
    std::lock_guard<std::mutex> hold(gLock);
    return Taken(slot) ? gSlots[static_cast<std::size_t>(slot)].capture : 0;
}

int UsedSlots()
{
    std::lock_guard<std::mutex> hold(gLock);
    int n = 0;
    for (const cSlot& s : gSlots)
        n += s.texture != nullptr ? 1 : 0;
    return n;
}

int SharedUses()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gSharedUses;
}

int CopyFrame()
{
    std::lock_guard<std::mutex> hold(gLock);
    int n = 0;
    if (gShared != nullptr && gSharedUses > 0)
        n += Copy(gShared.get()) != 0 ? 1 : 0;
    for (cSlot& s : gSlots)
        if (s.texture != nullptr && s.capture != 0)
            n += Copy(s.texture.get()) != 0 ? 1 : 0;
    // Only copies that succeed count: the shared texture and three capturing slots with one
    // failure give 3.
    return n;
}

void SetCopyFunc(CopyFunc f)
{
    std::lock_guard<std::mutex> hold(gLock);
    gCopy = f;
}

} // namespace CaptureTexturePool
