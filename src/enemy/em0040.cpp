#include "enemy/em0040.h"

#include "obj/cGameObj.h"

cGameObj* em0040::HeldWeapon()
{
    return LiveObject(heldWeapon);
}
