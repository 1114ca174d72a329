/*
 * Keeps one atomic flag; exchange returns the old value, so repeated opens or closes log only the
 * first.
 */
#include "scene/SaveIndicator.h"

#include "hw/debug/HwDebug.h"

#include <atomic>

namespace {

std::atomic<int> gOpen{0};

} // namespace

void SaveIndicatorOpen()
{
    if (gOpen.exchange(1) == 0)
        HwDebugNotice("[SaveIndicator] open");
}

void SaveIndicatorClose()
{
    if (gOpen.exchange(0) != 0)
        HwDebugNotice("[SaveIndicator] closed");
}

int IsSaveIndicatorOpen()
{
    return gOpen.load();
}
