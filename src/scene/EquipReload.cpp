#include "scene/EquipReload.h"

namespace EquipReload {

int IsIdle()
{
    return 1;
}

void Start(int) {}
void BuildKeepLists() {}
void ForgetHeldWeapon() {}

} // namespace EquipReload
