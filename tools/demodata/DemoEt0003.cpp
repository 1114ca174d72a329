#include "demodata/DemoEt0003.h"

#include "demodata/DemoBattleRoom.h"

#include <cstdio>

namespace demodata {

std::string Et0003SettingsText()
{
    std::string text = BattleSettingsText() + "[DEV_ET0003]";
    for (int v : kEt0003DemoVariants) {
        char word[16];
        std::snprintf(word, sizeof word, " %d", v);
        text += word;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoEt0003Files()
{
    const std::string settings = Et0003SettingsText();
    return {{kEt0003SettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
