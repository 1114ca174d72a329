/*
 * Keeps one atomic on/off word. The exchange returns the old value, so a repeated call changes
 * nothing and logs nothing.
 */
#include "sound/SoundSpecialMix.h"

#include "hw/debug/HwDebug.h"

#include <atomic>

namespace {

std::atomic<int> gSpecialMix{0};

} // namespace

void SoundSpecialMixOn()
{
    if (gSpecialMix.exchange(1) == 0)
        HwDebugPrint("[Sound] special mix on\n");
}

void SoundSpecialMixOff()
{
    if (gSpecialMix.exchange(0) != 0)
        HwDebugPrint("[Sound] special mix off\n");
}

int SoundSpecialMixIsOn()
{
    return gSpecialMix.load();
}
