#include "demodata/DemoCode6Settings.h"

#include "demodata/DemoBattleRoom.h"

#include <string>

namespace demodata {

std::vector<cGameFile> DemoCode6Files()
{
    const std::string text = BattleSettingsText() + "[WEP_A_HAND] CLOW\n[WEP_A_FOOT] CLOW\n";
    return {{kClawSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
