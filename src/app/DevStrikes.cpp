/*
 * Turns one settings key into em0000::strikesHeld, written on every call, so a missing or refused
 * key clears the hold.
 */
#include "app/DevStrikes.h"

#include "enemy/em0000.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"

namespace DevStrikes {

void Configure()
{
    const int held = DevSettings::GetBool("DEV_NO_STRIKES", -1);
    // The -1 default is neither answer, so Find can tell an unreadable value from an absent key.
    if (held < 0 && DevSettings::Find("DEV_NO_STRIKES") != nullptr)
        HwDebugNotice("[DevStrikes] DEV_NO_STRIKES wants 1 or 0: ignored");
    em0000::strikesHeld = held > 0 ? 1 : 0;
    if (em0000::strikesHeld != 0)
        HwDebugNotice("[DevStrikes] the soldiers start no attack");
}

} // namespace DevStrikes
