/*
 * Owns the element slots' lock and a separate full-screen word. LockInit must come before the lock
 * is entered, and LockDelete after its last user has left.
 */
#include "ui/UiSlotLock.h"

#include "hw/thread/HwCriticalSection.h"

#include <atomic>

namespace {
HwCriticalSection gSlotLock;
// Atomic, so it is read and written without the slot lock.
std::atomic<std::uint32_t> gFullScreen3D{0};
} // namespace

namespace UiElementSlots {
int LockInit()
{
    return gSlotLock.Init();
}
void LockDelete()
{
    gSlotLock.Delete();
}
HwCriticalSection& Lock()
{
    return gSlotLock;
}
} // namespace UiElementSlots

std::uint32_t UiFullScreen3DWord()
{
    return gFullScreen3D.load();
}

void SetUiFullScreen3DWord(std::uint32_t value)
{
    gFullScreen3D.store(value);
}
