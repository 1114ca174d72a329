#include "demodata/DemoCode18Settings.h"

#include "demodata/DemoBattleRoom.h"

#include <string>

namespace demodata {

std::vector<cGameFile> DemoCode18Files()
{
    const std::string text = BattleSettingsText() + "[DEV_HAND_CODE] 18\n[DEV_TECHNIQUES] 8 10 11 12\n";
    return {{kCode18SettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
