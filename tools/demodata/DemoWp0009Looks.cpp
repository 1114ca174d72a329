#include "demodata/DemoWp0009Looks.h"

#include "demodata/DemoSounds.h"

namespace demodata {

std::vector<int> Wp0009BankEffects()
{
    // 4, 5 and 128 are the weapon's own (its codes and special effect).
    return {4, 5, 10, 11, 12, 13, 17, 18, 19, 34, 35, 36, 128};
}

fixtures::Bytes Wp0009CueTable()
{
    return DemoSwishCueTable("wp0009", {8, 9, 10, 11, 12, 28});
}

} // namespace demodata
