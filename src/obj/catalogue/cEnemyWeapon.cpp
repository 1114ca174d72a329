#include "obj/catalogue/cEnemyWeapon.h"

#include "obj/ObjFlags.h"
#include "obj/OnMoveObjList.h"

namespace {

// Weapons whose action 2 is not a throw.
constexpr std::uint32_t kNeverThrown[] = {0x30108, 0x3012B, 0x30127, 0x30161, 0x30189, 0x3018A};

} // namespace

cEnemyWeapon::cEnemyWeapon()
{
    flags.fetch_or(ObjFlags::kFlagEnemyWeapon | ObjFlags::kFlagWeaponSet);
    colck[1].BeginQuery(cColck::kSegment, nullptr, kSecondQueryFilter, 0);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    OnMoveObjList::Add(this, 1, 1);
}

int cEnemyWeapon::IsWeaponThrown()
{
    if (action != kThrownAction || parameter == 1 || parameter == 2)
        return 0;
    for (std::uint32_t id : kNeverThrown)
        if (objId == id)
            return 0;
    return 1;
}
