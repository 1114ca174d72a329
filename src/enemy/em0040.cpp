#include "enemy/em0040.h"

#include "obj/cGameObj.h"

cGameObj* em0040::HeldWeapon()
{
    auto* w = dynamic_cast<cGameObj*>(heldWeapon.Get());
    return w != nullptr && !w->IsRetired() ? w : nullptr;
}
