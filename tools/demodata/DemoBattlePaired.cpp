#include "demodata/DemoBattlePaired.h"

namespace demodata {

// Ends with a newline, so it can follow other settings lines directly.
std::string BattlePairedSettingsLine()
{
    return "[DEV_PAIRED] " + std::to_string(kBattlePairedFrame) + "\n";
}

} // namespace demodata
