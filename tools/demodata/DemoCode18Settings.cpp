#include "demodata/DemoCode18Settings.h"

#include "demodata/DemoBattleRoom.h"

#include <string>

namespace demodata {

std::vector<cGameFile> DemoCode18Files()
{
    const std::string text = BattleSettingsText() + "[DEV_HAND_CODE] 18\n[DEV_TECHNIQUES] 8 10 11 12\n";
    // The set's actions that no input starts, started by the developer key
    // with the soldiers' strikes held.
    const std::string actions = text + "[DEV_NO_STRIKES] 1\n[DEV_ACTIONS] " + kCode18UnreachedActions + "\n";
    return {{kCode18SettingsName, fixtures::Bytes(text.begin(), text.end())},
            {kCode18ActionsSettingsName, fixtures::Bytes(actions.begin(), actions.end())}};
}

} // namespace demodata
