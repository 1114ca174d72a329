#include "app/DevStrikes.h"

#include "enemy/em0000.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"

namespace DevStrikes {

void Configure()
{
    em0000::strikesHeld = DevSettings::GetBool("DEV_NO_STRIKES", 0) != 0 ? 1 : 0;
    if (em0000::strikesHeld != 0)
        HwDebugNotice("[DevStrikes] the soldiers start no attack");
}

} // namespace DevStrikes
