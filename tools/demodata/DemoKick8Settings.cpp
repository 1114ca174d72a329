/*
 * Returns a single in-memory file whose text is three bracketed settings, one per line.
 */
#include "demodata/DemoKick8Settings.h"

#include <string>

namespace demodata {

std::vector<cGameFile> DemoKick8Files()
{
    const std::string text = "[INIT_STAGE] 1\n[INIT_ROOM] 0\n[WEP_A_FOOT] SKATES\n";
    return {{kKick8SettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
