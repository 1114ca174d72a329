#include "ui/element/UiSlotLock.h"

#include "hw/thread/HwCriticalSection.h"
#include "ui/element/HudWorkManager.h"

#include <atomic>

namespace {
std::atomic<std::uint32_t> gFullScreen3D{0};
} // namespace

// The element slots' lock is the element manager's, which lives from
// program start: the object manager's init and delete leave it as it is.
namespace UiElementSlots {
int LockInit()
{
    return HudWorkManager::GetLock().Init();
}
void LockDelete() {}
HwCriticalSection& Lock()
{
    return HudWorkManager::GetLock();
}
} // namespace UiElementSlots

int UiSlotForward()
{
    return UiElementSlots::LockInit();
}

std::uint32_t UiFullScreen3DWord()
{
    return gFullScreen3D.load();
}

void SetUiFullScreen3DWord(std::uint32_t value)
{
    gFullScreen3D.store(value);
}
