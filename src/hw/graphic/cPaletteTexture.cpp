/*
 * Wraps one lockable float texture and tracks whether its single lock is open, so that Lock cannot
 * nest and Unlock without a lock returns 0.
 */
#include "hw/graphic/cPaletteTexture.h"

int cPaletteTexture::Create(Hw::cHeap* heap, std::int32_t width, std::int32_t height, int format)
{
    if (format != kFormatFloat4 || IsCreated())
        return 0;
    return texture_.CreateWithHeap(heap, width, height, Hw::cLockableTexture::kTypeFloat4);
}

int cPaletteTexture::Lock(int level, void** bits, std::int32_t* pitch)
{
    if (bits == nullptr || pitch == nullptr)
        return 0;
    *bits = nullptr;
    *pitch = 0;
    if (level != 0 || !IsCreated() || locked_)
        return 0;
    locked_ = texture_.LockWrite(0, bits, pitch) != 0;
    return locked_ ? 1 : 0;
}

int cPaletteTexture::Unlock()
{
    if (!locked_)
        return 0;
    texture_.Unlock(0);
    locked_ = false;
    return 1;
}

void cPaletteTexture::Release()
{
    // A lock still open must end before the texture goes; without one this does nothing.
    Unlock();
    texture_.Release();
}
