#include "demodata/DemoCode18Looks.h"

#include "demodata/DemoSounds.h"

#include <cstring>

namespace demodata {

std::vector<int> Code18BankEffects(const char* bank)
{
    // 217's spin (8); 222-224's air hits, barrage loop and release
    // (12-15, 18, 19, 22, 23) and shot 221's launch (20); the rings of
    // 233/234 (12, 13, 17-19) and the ground rings' start, end and trail
    // (14-16); the rings of 235/236 (12-17).
    if (std::strcmp(bank, "wp0049") == 0)
        return {8};
    if (std::strcmp(bank, "wp004c") == 0)
        return {12, 13, 14, 15, 18, 19, 20, 22, 23};
    if (std::strcmp(bank, "wp0051") == 0)
        return {12, 13, 14, 15, 16, 17, 18, 19};
    if (std::strcmp(bank, "wp0052") == 0)
        return {12, 13, 14, 15, 16, 17};
    return {};
}

std::span<const cEffectLook> Code18BankLooks(const char* bank)
{
    if (std::strcmp(bank, "wp0049") == 0)
        return kCode18StringLooks;
    if (std::strcmp(bank, "wp004a") == 0)
        return kCode18ShotLooksA;
    if (std::strcmp(bank, "wp004c") == 0)
        return kCode18ShotLooksC;
    if (std::strcmp(bank, "wp0051") == 0)
        return kCode18RingLooks;
    return {};
}

fixtures::Bytes Code18CueTable()
{
    return DemoSwishCueTable("wp0034", {4, 21, 22, 42, 43});
}

} // namespace demodata
