#include "demodata/DemoWp0009Looks.h"

#include "demodata/DemoSounds.h"

namespace demodata {

std::vector<int> Wp0009BankEffects()
{
    // 4, 5 and 128 are the weapon's own (its codes and special effect).
    // The strikes' 10-13 stay out: each effect started draws its seed from
    // the shared generator, which moves the soldiers' choices in the
    // scripted gun-set run; one then strikes the player through the press
    // that should chain into the held attack.
    return {4, 5, 17, 18, 19, 34, 35, 36, 128};
}

fixtures::Bytes Wp0009CueTable()
{
    return DemoSwishCueTable("wp0009", {8, 9, 10, 11, 12, 28});
}

} // namespace demodata
